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
//   OnValidate runs on each, in name order.
// - A file that cannot be read, names an unknown type, or whose fields do not fit is reported as a
//   logged error naming the file; the other files still load. LoadFolder returns how many failed.
// - Names are unique per type: a second file with a taken name is refused (logged), and Create with
//   a taken name throws std::invalid_argument.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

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
        Factories().insert_or_assign(typeName, Factory{std::type_index(typeid(T)), [] { return std::make_shared<T>(); }});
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
