#pragma once
// Addressable assets: data assets found by key or label in a catalogue, loaded asynchronously and
// released explicitly.
//
// Contract:
// - One catalogue per World (Addressables::Get(), a world system). SetRoot(folder) reads
//   folder/"catalog.json":
//     {"entries": [{"key": "<key>", "file": "<path below folder>", "labels": ["<label>", ...]}]}
//   "labels" is optional. A file path must be relative and stay below the folder (no "..", no root);
//   keys are unique. A catalogue that cannot be read, is not JSON or breaks these rules throws
//   engine::ContentError naming the file and the place in it, and the World keeps no catalogue.
//   Each asset file holds one data asset in the form of engine/data/DataAsset.h
//   ({"type", "name", "fields"}); it is read only when loaded.
// - Keys(label) lists the keys carrying that label, in catalogue order; HasKey(key) tells a key.
// - LoadAssetAsync(key, completed) never calls back inside the call: the load completes on the main
//   thread, in the AfterUpdate hooks of the next frame (the next Step when called outside a frame),
//   loads completing in request order. While Hold(true) holds, no load completes by itself;
//   CompletePending(key) completes the oldest pending load of that key at once (for tests and tools
//   that need a given order); Hold(false) lets the rest complete at the next frame.
// - A key loaded again while its asset is loaded gets the same asset object, and one more reference
//   is counted. Release(asset) drops one reference; at zero the catalogue forgets the asset, and the
//   next load reads its file again. Releasing an asset the catalogue does not hold logs a warning and
//   does nothing.
// - A failed load (unknown key, no catalogue, a file that cannot be read, is not JSON, names an
//   unknown type or has fields that do not fit) completes with an empty asset (nullptr) and logs one
//   error line naming the key and the reason; it holds no reference.
// - A completion that throws is logged as an exception; the other completions still run. Loads
//   pending when the World ends never complete.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/scene/World.h"

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A typed key into the catalogue.
template <typename T>
struct AssetReference {
    std::string Key;
};

class Addressables final : public WorldSystem {
public:
    using Completion = std::function<void(const std::shared_ptr<DataAsset>&)>;

    explicit Addressables(World& world);
    ~Addressables() override;

    // The live World's catalogue (made when missing); throws when no World exists.
    static Addressables& Get();

    void SetRoot(const std::filesystem::path& folder);
    bool HasKey(const std::string& key) const;
    std::vector<std::string> Keys(const std::string& label) const;

    void LoadAssetAsync(const std::string& key, Completion completed);
    // The typed form: the completion gets the asset as a T, or nullptr when it failed or is no T.
    template <typename T>
    void LoadAssetAsync(const AssetReference<T>& ref,
                        std::function<void(const std::shared_ptr<T>&)> completed) {
        LoadAssetAsync(ref.Key, [completed = std::move(completed)](const std::shared_ptr<DataAsset>& a) {
            if (completed) completed(std::dynamic_pointer_cast<T>(a));
        });
    }
    void Release(const std::shared_ptr<const DataAsset>& asset);

    void Hold(bool held) { _held = held; }
    bool CompletePending(const std::string& key);
    std::size_t PendingCount() const { return _pending.size(); }
    // References counted for the key's loaded asset (0 when it is not loaded).
    int ReferenceCount(const std::string& key) const;

private:
    struct Entry {
        std::filesystem::path File;
        std::vector<std::string> Labels;
    };
    struct Loaded {
        std::shared_ptr<DataAsset> Asset;
        int References = 0;
    };
    struct Request {
        std::string Key;
        Completion Completed;
        std::int64_t Frame = 0;  // the frame count at the request
    };

    void Complete(Request request);
    std::shared_ptr<DataAsset> Read(const std::string& key);
    void RunPending();

    World& _world;
    int _hook = 0;
    bool _held = false;
    std::filesystem::path _root;
    bool _hasCatalogue = false;
    std::vector<std::string> _order;
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, Loaded> _loaded;
    std::deque<Request> _pending;
};

}  // namespace engine
