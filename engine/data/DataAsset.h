#pragma once
// Authored data assets (the editor-made records the game and framework read).
//
// Contract:
// - A DataAsset is a plain record with a name. Assets are created by AssetDatabase, either from data
//   files or at run time (Create<T>), and shared by reference (shared_ptr) for the whole run.
// - Data files: every *.json file under a folder given to LoadFolder holds one asset:
//     {"type": "<registered type name>", "name": "<asset name>", "fields": { ... }}
//   Loading runs in two passes: every asset is created first, then each one's ReadFields runs, so a
//   field may refer to another asset by name (AssetDatabase::Find) whatever the file order. Then
//   OnValidate runs on each, in name order. ReadReference/FindNamed read such a reference.
// - A file that cannot be read, is not JSON (also text nested deeper than Json::MaxDepth), names an
//   unknown type, or whose fields do not fit is reported as a logged error naming the file; so is an
//   entry named *.json that is no regular file (a folder, a FIFO, a dangling link or a link loop, see
//   JsonFiles.h), which is never opened. The other files still load. LoadFolder returns how many
//   failed.
// - Names are unique per type: a second file with a taken name is refused (logged), and Create with
//   a taken name throws std::invalid_argument.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Json.h"

namespace engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Reads the authored fields; throws (any std::exception) when they do not fit.
    virtual void ReadFields(const nlohmann::ordered_json& /*fields*/) {}
    // Runs after every asset of a load has its fields.
    virtual void OnValidate() {}

private:
    std::string _name;
};

class AssetDatabase {
public:
    template <typename T>
    static void RegisterType(const std::string& typeName) {
        Factories().insert_or_assign(
            typeName, Factory{std::type_index(typeid(T)), [] { return std::make_shared<T>(); }});
    }

    // A new asset made at run time; it is not listed for Find unless a name is given.
    template <typename T>
    static std::shared_ptr<T> Create(const std::string& name = {}) {
        auto asset = std::make_shared<T>();
        asset->SetName(name);
        if (!name.empty() && !Add(std::type_index(typeid(T)), asset))
            throw std::invalid_argument("An asset named '" + name + "' of that type already exists.");
        return asset;
    }

    template <typename T>
    static std::shared_ptr<T> Find(const std::string& name) {
        for (auto& [type, list] : Assets())
            for (auto& a : list)
                if (a->Name() == name)
                    if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
        return nullptr;
    }

    template <typename T>
    static std::vector<std::shared_ptr<T>> FindAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& [type, list] : Assets())
            for (auto& a : list)
                if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
        return out;
    }

    // The loaded asset of type T that `json` names (a text; null names none). A name no loaded asset
    // of type T has throws JsonError.
    template <typename T>
    static std::shared_ptr<T> FindNamed(const nlohmann::ordered_json& json) {
        if (json.is_null()) return nullptr;
        std::string name;
        Json::Read(json, name);
        auto asset = Find<T>(name);
        if (!asset) throw JsonError("no loaded asset of the expected type is named '" + name + "'");
        return asset;
    }
    // Reads the reference record[name] (see FindNamed) into out when the key is present and returns
    // true; leaves out alone and returns false when it is absent. Failures name the field.
    template <typename T>
    static bool ReadReference(const nlohmann::ordered_json& record, std::string_view name,
                              std::shared_ptr<T>& out) {
        const auto found = record.find(name);
        if (found == record.end()) return false;
        try {
            out = FindNamed<T>(*found);
        } catch (const JsonError& e) {
            throw e.Within(name);
        }
        return true;
    }

    // A new asset of the registered type typeName, not listed for Find (for loaders that own what
    // they make); nullptr when no type of that name is registered.
    static std::shared_ptr<DataAsset> MakeUnlisted(const std::string& typeName) {
        auto f = Factories().find(typeName);
        return f == Factories().end() ? nullptr : f->second.Make();
    }

    // Loads every *.json file below folder (recursively, in path order). Returns the failure count.
    static int LoadFolder(const std::filesystem::path& folder);
    static void Clear();

private:
    struct Factory {
        std::type_index Type;
        std::function<std::shared_ptr<DataAsset>()> Make;
    };
    static std::map<std::string, Factory>& Factories();
    static std::map<std::type_index, std::vector<std::shared_ptr<DataAsset>>>& Assets();
    static bool Add(std::type_index type, const std::shared_ptr<DataAsset>& asset);
};

}  // namespace engine
