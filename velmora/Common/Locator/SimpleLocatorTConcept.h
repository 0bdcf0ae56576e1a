#pragma once
// An int-keyed slot of implementations of one service interface T.
//
// Contract:
// - The slot holds weak references: the code that registers a service owns it (hand it over as a
//   std::shared_ptr, for a part of a larger record an aliasing one). An entry whose service no longer
//   exists reads as absent everywhere, and Add may reuse its id.
// - Add(id, t): stores t under id. An id already held is refused with engine::ArgumentError and the old
//   entry stays; replacing takes Remove then Add. A null service is refused with ArgumentNullError.
// - Remove(id): removes the entry; a missing id does nothing.
// - Get(id): the service; a missing id throws engine::KeyNotFoundError.
// - Get(): the service of the earliest-added entry still present; an empty slot throws
//   engine::ArgumentOutOfRangeError.
// - TryGetValue(key, value): true and the service when key is present; false and an empty value otherwise.
// - Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace velmora {

template <typename T>
class SimpleLocatorTConcept {
public:
    SimpleLocatorTConcept() = default;

    void Add(std::int32_t id, std::shared_ptr<T> t) {
        if (!t) throw engine::ArgumentNullError("A service cannot be registered empty. (Parameter 't')");
        std::erase_if(_map, [](const Entry& e) { return e.second.expired(); });
        if (Find(id) != nullptr)
            throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                        std::to_string(id));
        _map.emplace_back(id, std::move(t));
    }

    void Remove(std::int32_t id) {
        std::erase_if(_map, [id](const Entry& e) { return e.first == id; });
    }

    std::shared_ptr<T> Get(std::int32_t id) const {
        if (std::shared_ptr<T> t = Live(id)) return t;
        throw engine::KeyNotFoundError("The given key '" + std::to_string(id) +
                                       "' was not present in the slot.");
    }

    std::shared_ptr<T> Get() const {
        for (const Entry& e : _map)
            if (std::shared_ptr<T> t = e.second.lock()) return t;
        throw engine::ArgumentOutOfRangeError("The slot holds no service. (Parameter 'index')");
    }

    bool TryGetValue(std::int32_t key, std::shared_ptr<T>& value) const {
        value = Live(key);
        return value != nullptr;
    }

private:
    using Entry = std::pair<std::int32_t, std::weak_ptr<T>>;

    const Entry* Find(std::int32_t id) const {
        for (const Entry& e : _map)
            if (e.first == id) return &e;
        return nullptr;
    }
    std::shared_ptr<T> Live(std::int32_t id) const {
        const Entry* e = Find(id);
        return e ? e->second.lock() : nullptr;
    }

    // In order of addition, which Get() relies on; a slot holds a handful of entries.
    std::vector<Entry> _map;
};

}  // namespace velmora
