#pragma once
// Helpers over the addressable-asset catalogue (engine/addressable/Addressables.h).
//
// Contract:
// - LoadOrderedAssets(assetRefs, result) returns at once a BoolPointer whose Value is false and puts
//   in result a new, empty list of (index, asset) pairs; it then starts one asynchronous load per
//   reference, in list order. Each completion appends (its index, the asset it delivered: empty for a
//   failed load, which still counts). When the list holds one pair per reference it is sorted by
//   index, highest first, and Value becomes true. Until then the list holds the pairs that arrived,
//   in arrival order. An empty reference list sets Value true at once, so a waiter never waits for a
//   completion that cannot come.
// - Releases(objs) hands each asset, in order, to the catalogue's explicit release.
// - Both need a live World; completions run on the main thread, in a later frame.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/addressable/Addressables.h"
#include "velmora/Core/Pointer/Pointers.h"

namespace velmora {

class AddressableExtensions {
public:
    AddressableExtensions() = delete;

    template <typename T>
    using OrderedAssets = std::vector<std::pair<int, std::shared_ptr<T>>>;

    template <typename T>
    static std::shared_ptr<BoolPointer> LoadOrderedAssets(
        const std::vector<engine::AssetReference<T>>& assetRefs, std::shared_ptr<OrderedAssets<T>>& result) {
        auto done = std::make_shared<BoolPointer>(false);
        auto list = std::make_shared<OrderedAssets<T>>();
        result = list;
        const std::size_t total = assetRefs.size();
        if (total == 0) {
            done->Value = true;
            return done;
        }
        list->reserve(total);
        engine::Addressables& catalogue = engine::Addressables::Get();
        for (std::size_t i = 0; i < total; ++i) {
            catalogue.LoadAssetAsync<T>(
                assetRefs[i], [done, list, total, i](const std::shared_ptr<T>& asset) {
                    list->emplace_back(static_cast<int>(i), asset);
                    if (list->size() != total) return;
                    std::stable_sort(list->begin(), list->end(),
                                     [](const auto& a, const auto& b) { return a.first > b.first; });
                    done->Value = true;
                });
        }
        return done;
    }

    template <typename R>
    static void Releases(const R& objs) {
        engine::Addressables& catalogue = engine::Addressables::Get();
        for (const auto& obj : objs) catalogue.Release(obj);
    }
};

}  // namespace velmora
