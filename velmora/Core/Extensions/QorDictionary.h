#pragma once
// A dictionary authored and stored as a list of entries.
//
// Contract:
// - items is the authored (stored) form. Value() converts on first use: the dictionary is built from
//   items with MonoExtension::ToDictionary (the first occurrence of a key wins) and items is then
//   emptied; later reads return that same dictionary without converting again. SetValue replaces
//   the dictionary (items is left alone).
// - Stored form: {"items": [{"Key": ..., "Value": ...}, ...]}. Writing a converted dictionary writes
//   its entries as items (in the dictionary's iteration order), so the entries survive a save made
//   after use; reading replaces items and drops any converted dictionary.
// - A failing conversion (a null key) throws and leaves items and the dictionary as they were.
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/Core/Extensions/QorDictionaryItem.h"

namespace velmora {

template <typename T1, typename T2>
class QorDictionary {
public:
    using Dictionary = std::unordered_map<T1, T2>;

    std::vector<QorDictionaryItem<T1, T2>> items;

    Dictionary& Value() {
        if (!_value) Convert();
        return *_value;
    }
    void SetValue(Dictionary value) { _value = std::move(value); }

    void Convert() {
        _value = MonoExtension::ToDictionary(items);
        items.clear();
    }

    friend void to_json(nlohmann::ordered_json& json, const QorDictionary& dictionary) {
        json = nlohmann::ordered_json::object();
        if (!dictionary._value) {
            json["items"] = dictionary.items;
            return;
        }
        std::vector<QorDictionaryItem<T1, T2>> entries;
        entries.reserve(dictionary._value->size());
        for (const auto& [key, value] : *dictionary._value) entries.push_back({key, value});
        json["items"] = entries;
    }
    friend void from_json(const nlohmann::ordered_json& json, QorDictionary& dictionary) {
        engine::detail::RequireJsonObject(json, "QorDictionary");
        engine::detail::ReadJsonField(json, "items", dictionary.items);
        dictionary._value.reset();
    }

private:
    std::optional<Dictionary> _value;
};

}  // namespace velmora
