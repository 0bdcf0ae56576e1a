/*
 * Keeps the process-wide tables of asset factories and loaded assets, and fills the second from
 * JSON files in stages. Each file is parsed and its asset made, named and listed; only when every
 * file has been through that are fields read, and validation runs last. A failure at any stage is
 * logged and counted, and the loop moves on to the next asset.
 */
#include "engine/data/DataAsset.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/JsonFiles.h"

namespace engine {

// Built on the first call, so a type may register from another file's static initialiser whatever
// order those run in.
std::map<std::string, AssetDatabase::Factory>& AssetDatabase::Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
}

std::map<std::type_index, std::vector<std::shared_ptr<DataAsset>>>& AssetDatabase::Assets() {
    static std::map<std::type_index, std::vector<std::shared_ptr<DataAsset>>> assets;
    return assets;
}

// Names are compared only within the list for this exact type key, so assets of two different
// types may share a name.
bool AssetDatabase::Add(std::type_index type, const std::shared_ptr<DataAsset>& asset) {
    auto& list = Assets()[type];
    for (auto& a : list)
        if (a->Name() == asset->Name()) return false;
    list.push_back(asset);
    return true;
}

// Registered factories stay, so a folder can be loaded again; an asset still held elsewhere by
// shared_ptr lives on.
void AssetDatabase::Clear() {
    Assets().clear();
}

int AssetDatabase::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Asset folder '" + folder.string() + "' does not exist.");
        return 1;
    }
    std::vector<JsonFiles::Problem> problems;
    const std::vector<std::filesystem::path> files = JsonFiles::Below(folder, problems);
    int failures = 0;
    for (const auto& problem : problems) {
        Log::Error("Asset file '" + problem.Path.string() + "' was not loaded: it " + problem.What);
        ++failures;
    }
    struct Pending {
        std::filesystem::path File;
        std::shared_ptr<DataAsset> Asset;
        nlohmann::ordered_json Fields;
    };
    std::vector<Pending> pending;
    for (const auto& file : files) {
        try {
            std::ifstream in(file, std::ios::binary);
            if (!in) throw std::runtime_error("cannot be opened");
            std::stringstream text;
            text << in.rdbuf();
            auto doc = Json::Parse(text.str());
            const std::string type = doc.at("type").get<std::string>();
            const std::string name = doc.at("name").get<std::string>();
            auto f = Factories().find(type);
            if (f == Factories().end()) throw std::runtime_error("unknown asset type '" + type + "'");
            auto asset = f->second.Make();
            asset->SetName(name);
            // Listing comes after SetName, since Add compares names, and before any ReadFields, so
            // Find can already return this asset. A refused duplicate never reaches pending: the
            // first file in order keeps the name.
            if (!Add(f->second.Type, asset)) throw std::runtime_error("duplicate asset name '" + name + "'");
            pending.push_back(
                {file, asset, doc.contains("fields") ? doc["fields"] : nlohmann::ordered_json::object()});
        } catch (const std::exception& e) {
            Log::Error("Asset file '" + file.string() + "' was not loaded: " + e.what());
            ++failures;
        }
    }
    for (auto& p : pending) {
        try {
            p.Asset->ReadFields(p.Fields);
        } catch (const std::exception& e) {
            Log::Error("Asset file '" + p.File.string() + "' has fields that do not fit: " + e.what());
            ++failures;
        }
    }
    // Validation order follows names, not paths: z.json naming "Axe" is validated before a.json
    // naming "Bow".
    std::sort(pending.begin(), pending.end(),
              [](const Pending& a, const Pending& b) { return a.Asset->Name() < b.Asset->Name(); });
    for (auto& p : pending) {
        try {
            p.Asset->OnValidate();
        } catch (const std::exception& e) {
            Log::Error("Asset '" + p.Asset->Name() + "' failed validation: " + e.what());
            ++failures;
        }
    }
    return failures;
}

}  // namespace engine
