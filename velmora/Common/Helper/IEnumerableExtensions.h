#pragma once
// Duplicate handling for lists.
//
// Elements and keys are compared with their own ==; for pointers and handles that is identity. Types
// that std::hash supports are processed in linear time, the others in quadratic time.
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velmora {

class IEnumerableExtensions {
public:
    IEnumerableExtensions() = delete;

    // Keeps only the last occurrence of every value, in place; the survivors keep their order.
    // (A, B, A, C, A) becomes (B, C, A). Returns list.
    template <std::equality_comparable T>
    static std::vector<T>& ResolveDuplicateItem(std::vector<T>& list) {
        std::size_t write = 0;
        if constexpr (Hashable<T>) {
            std::unordered_map<T, std::size_t> remaining;
            for (const T& item : list) ++remaining[item];
            for (std::size_t read = 0; read < list.size(); ++read) {
                auto it = remaining.find(list[read]);
                // A value that cannot find itself (NaN) is unequal to everything: it stays.
                if (it != remaining.end() && --it->second > 0) continue;
                if (write != read) list[write] = std::move(list[read]);
                ++write;
            }
        } else {
            for (std::size_t read = 0; read < list.size(); ++read) {
                bool later = false;
                for (std::size_t j = read + 1; j < list.size() && !later; ++j) later = list[j] == list[read];
                if (later) continue;
                if (write != read) list[write] = std::move(list[read]);
                ++write;
            }
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(write), list.end());
        return list;
    }

    // A new list with the first element of every key, in the order of list; list is not changed.
    template <typename T, typename KeySelector>
    requires std::equality_comparable<std::decay_t<std::invoke_result_t<KeySelector&, const T&>>>
    static std::vector<T> ResolveDuplicateItem(const std::vector<T>& list, KeySelector keySelector) {
        using Key = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;
        std::vector<T> result;
        if constexpr (Hashable<Key>) {
            std::unordered_set<Key> seen;
            for (const T& item : list)
                if (seen.insert(std::invoke(keySelector, item)).second) result.push_back(item);
        } else {
            std::vector<Key> seen;
            for (const T& item : list) {
                Key key = std::invoke(keySelector, item);
                bool known = false;
                for (const Key& k : seen) known = known || k == key;
                if (known) continue;
                seen.push_back(std::move(key));
                result.push_back(item);
            }
        }
        return result;
    }

    // When the last element is the same object as the one before it, the last one is set to null
    // (the length stays). Works for pointers and for handles that compare by identity and accept nullptr.
    template <typename T>
    requires std::equality_comparable<T> && std::is_assignable_v<T&, std::nullptr_t>
    static void SetLastEqualNullIfIsDuplicate(std::vector<T>& list) {
        const std::size_t n = list.size();
        if (n >= 2 && list[n - 1] == list[n - 2]) list[n - 1] = nullptr;
    }

private:
    template <typename T>
    static constexpr bool Hashable = requires(const T& value) {
        { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
    };
};

}  // namespace velmora
