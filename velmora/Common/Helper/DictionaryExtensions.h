#pragma once
// Dictionary helpers.
#include <initializer_list>

namespace velmora {

class DictionaryExtensions {
public:
    DictionaryExtensions() = delete;

    // Erases each key of keys from dictionary, in order; absent keys are skipped. keys must not be a
    // view into dictionary itself (collect them first).
    template <typename Map, typename Keys>
    static void RemoveRange(Map& dictionary, const Keys& keys) {
        for (const auto& key : keys) dictionary.erase(key);
    }

    template <typename Map>
    static void RemoveRange(Map& dictionary, std::initializer_list<typename Map::key_type> keys) {
        for (const auto& key : keys) dictionary.erase(key);
    }
};

}  // namespace velmora
