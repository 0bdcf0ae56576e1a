#pragma once
// The data store kept in the engine's preference store (engine::PlayerPrefs).
//
// Contract (beyond AbDataTypeSO's):
// - A record named `path` lives under the physical key RootPath() + "_" + path (GetDataPath). RootPath
//   is authored ("RootPath" field, a string) and is "RootPath" when the asset does not set it.
// - Every write stores the text and flushes the preference store to disk before returning. When the
//   flush fails the store logs the error and keeps the text in memory (a later flush retries); text the
//   store cannot keep (not UTF-8) is refused and logged by the store. In both cases SaveDataImediately
//   returns normally and SaveData's result raises engine::Exception from get().
// - Nothing is cached here: every read goes to the preference store.
#include <string>

#include "velmora/Core/Data/AbDataTypeSO.h"

namespace velmora {

class PlayerPrefDatatTypeSO : public AbDataTypeSO {
public:
    const std::string& RootPath() const { return _rootPath; }
    std::string GetDataPath(std::string_view path) const;

    void ReadFields(const nlohmann::ordered_json& fields) override;

    std::future<std::string> GetData(std::string_view path) override;
    std::string GetDataIdemiately(std::string_view path) override;
    std::future<void> SaveData(std::string_view path, std::string_view data) override;
    void SaveDataImediately(std::string_view path, std::string_view data) override;
    std::future<bool> IsExsist(std::string_view path) override;
    bool IsExsistIdemiately(std::string_view path) override;

private:
    // Stores and flushes; false when the text was refused or the flush failed (logged by the store).
    bool Store(std::string_view path, std::string_view data);

    std::string _rootPath = "RootPath";
};

}  // namespace velmora
