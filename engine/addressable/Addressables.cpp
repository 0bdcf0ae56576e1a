/*
 * Loads data assets by key through a catalogue file, counting references so that a key loaded
 * twice shares one asset. SetRoot reads the catalogue; LoadAssetAsync only queues a request, and a
 * frame hook after the update completes it in a later frame, reading the asset's file on the spot
 * unless the key is already loaded. A failed load is logged and reaches the completion as null.
 * Each successful load needs its own Release before the asset is dropped.
 */
#include "engine/addressable/Addressables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace engine {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A catalogue path is authored text: it may only name a file below the catalogue's folder.
bool StaysBelow(const std::filesystem::path& relative) {
    // Some platforms have rooted paths that are not absolute, so root name and root directory are
    // tested as well.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory())
        return false;
    // Any ".." part is refused, even where the path would end up below the folder, as in
    // "a/../b.json".
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace

Addressables::Addressables(World& world) : _world(world) {
    // The hook captures this, so the destructor has to remove it before the object goes.
    _hook = _world.AddFrameHook(FramePhase::AfterUpdate, [this] { RunPending(); });
}

Addressables::~Addressables() {
    _world.RemoveFrameHook(_hook);
}

Addressables& Addressables::Get() {
    return World::Require().GetSystem<Addressables>();
}

void Addressables::SetRoot(const std::filesystem::path& folder) {
    // The old catalogue goes first, so a throw below leaves none set and later reads fail with a
    // logged error. Loaded assets and queued requests stay: a key still loaded keeps giving its
    // old asset until it is fully released.
    _hasCatalogue = false;
    _order.clear();
    _entries.clear();
    const std::filesystem::path file = folder / "catalog.json";
    const std::string where = "Addressable catalogue '" + file.string() + "'";
    nlohmann::ordered_json doc;
    try {
        doc = Json::Parse(ReadText(file));
    } catch (const std::exception& e) {
        throw ContentError(where + ": " + e.what());
    }
    const auto entries = doc.is_object() ? doc.find("entries") : doc.end();
    if (!doc.is_object() || entries == doc.end() || !entries->is_array())
        throw ContentError(where + ": \"entries\" must be an array");
    std::vector<std::string> order;
    std::unordered_map<std::string, Entry> found;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto& e = (*entries)[i];
        const std::string place = where + ", entries[" + std::to_string(i) + "]";
        if (!e.is_object()) throw ContentError(place + ": must be an object");
        const auto key = e.find("key");
        const auto path = e.find("file");
        if (key == e.end() || !key->is_string() || key->get<std::string>().empty())
            throw ContentError(place + ".key: must be a text that is not empty");
        if (path == e.end() || !path->is_string()) throw ContentError(place + ".file: must be a text");
        const std::filesystem::path relative = path->get<std::string>();
        if (!StaysBelow(relative))
            throw ContentError(place + ".file: must be a relative path below the catalogue's folder");
        Entry entry{folder / relative, {}};
        if (const auto labels = e.find("labels"); labels != e.end()) {
            if (!labels->is_array()) throw ContentError(place + ".labels: must be an array of texts");
            for (std::size_t j = 0; j < labels->size(); ++j) {
                if (!(*labels)[j].is_string())
                    throw ContentError(place + ".labels[" + std::to_string(j) + "]: must be a text");
                entry.Labels.push_back((*labels)[j].get<std::string>());
            }
        }
        const std::string k = key->get<std::string>();
        if (!found.emplace(k, std::move(entry)).second)
            throw ContentError(place + ".key: the key '" + k + "' is listed twice");
        // The map has no order of its own; this list lets Keys answer in catalogue order.
        order.push_back(k);
    }
    // Reached only once every entry has passed, so a half-read catalogue is never used.
    _root = folder;
    _order = std::move(order);
    _entries = std::move(found);
    _hasCatalogue = true;
}

bool Addressables::HasKey(const std::string& key) const {
    return _entries.count(key) > 0;
}

std::vector<std::string> Addressables::Keys(const std::string& label) const {
    std::vector<std::string> keys;
    for (const std::string& k : _order) {
        const auto& labels = _entries.at(k).Labels;
        if (std::find(labels.begin(), labels.end(), label) != labels.end()) keys.push_back(k);
    }
    return keys;
}

void Addressables::LoadAssetAsync(const std::string& key, Completion completed) {
    // The frame stamp holds the request back: one made in frame 10 completes in frame 11 at the
    // earliest.
    _pending.push_back(Request{key, std::move(completed), _world.GetClock().FrameCount});
}

bool Addressables::CompletePending(const std::string& key) {
    // Takes the oldest request for the key, whatever its frame and even while loads are held; two
    // requests for one key need two calls.
    auto it = std::find_if(_pending.begin(), _pending.end(), [&](const Request& r) { return r.Key == key; });
    if (it == _pending.end()) return false;
    Request request = std::move(*it);
    _pending.erase(it);
    Complete(std::move(request));
    return true;
}

void Addressables::RunPending() {
    if (_held) return;
    const std::int64_t frame = _world.GetClock().FrameCount;
    // Loads requested by a completion wait for the next frame.
    while (!_pending.empty() && _pending.front().Frame < frame && !_held) {
        // Taken off the queue before it completes, because the completion may itself queue or
        // complete requests. It may also hold loads, hence the repeated check of the flag.
        Request request = std::move(_pending.front());
        _pending.pop_front();
        Complete(std::move(request));
    }
}

void Addressables::Complete(Request request) {
    std::shared_ptr<DataAsset> asset;
    if (auto it = _loaded.find(request.Key); it != _loaded.end()) {
        asset = it->second.Asset;
        ++it->second.References;
    } else {
        asset = Read(request.Key);
        // Failures are not kept, so the next request for the key tries the file again.
        if (asset) _loaded[request.Key] = Loaded{asset, 1};
    }
    // The reference is already counted here, so a load without a completion still needs a Release,
    // and a completion may release at once.
    if (!request.Completed) return;
    try {
        request.Completed(asset);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

std::shared_ptr<DataAsset> Addressables::Read(const std::string& key) {
    const std::string what = "Addressable asset '" + key + "' failed to load: ";
    if (!_hasCatalogue) {
        Log::Error(what + "no catalogue is set");
        return nullptr;
    }
    const auto entry = _entries.find(key);
    if (entry == _entries.end()) {
        Log::Error(what + "no catalogue entry has that key");
        return nullptr;
    }
    const std::string file = "'" + entry->second.File.string() + "' ";
    try {
        const auto doc = Json::Parse(ReadText(entry->second.File));
        const std::string type = doc.at("type").get<std::string>();
        auto asset = AssetDatabase::MakeUnlisted(type);
        if (!asset) throw std::runtime_error("names the unknown asset type '" + type + "'");
        if (const auto name = doc.find("name"); name != doc.end()) asset->SetName(name->get<std::string>());
        // Fields are read before OnValidate runs, so validation sees the authored values. An
        // exception from either fails the whole load.
        if (const auto fields = doc.find("fields"); fields != doc.end()) asset->ReadFields(*fields);
        asset->OnValidate();
        return asset;
    } catch (const std::exception& e) {
        Log::Error(what + file + e.what());
        return nullptr;
    }
}

void Addressables::Release(const std::shared_ptr<const DataAsset>& asset) {
    if (asset) {
        for (auto it = _loaded.begin(); it != _loaded.end(); ++it) {
            // The caller hands back the asset, not its key, so the entry is found by pointer.
            if (it->second.Asset.get() != asset.get()) continue;
            // After two loads of a key the first Release leaves one reference and the second
            // erases the entry; the asset itself lives on while others share it.
            if (--it->second.References <= 0) _loaded.erase(it);
            return;
        }
    }
    Log::Warning("Release of an addressable asset that is not loaded; nothing was released.");
}

int Addressables::ReferenceCount(const std::string& key) const {
    const auto it = _loaded.find(key);
    return it == _loaded.end() ? 0 : it->second.References;
}

}  // namespace engine
