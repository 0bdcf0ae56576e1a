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
// - A key that holds a number instead of text reads as that number's text (PlayerPrefs::ValueText) and
//   exists, so a reader that expects a record keeps it aside rather than writing over it unseen.
// - Nothing is cached here: every read goes to the preference store.
// - Writing records together: while a WriteTogether scope lives on the calling thread, writes of every
//   PlayerPrefDatatTypeSO store their text without flushing (SaveData's result is then ready and holds a
//   failure only for text the store refused); the scope's Flush(), or its end, flushes the preference
//   store once, so all the texts reach disk in its one atomic write. Flush() returns true when that
//   write succeeded and every text was kept; later calls return the same. Scopes nest: only the
//   outermost one flushes.
#include <string>

#include "velmora/Core/Data/AbDataTypeSO.h"

namespace velmora {

class PlayerPrefDatatTypeSO : public AbDataTypeSO {
public:
    class WriteTogether {
    public:
        WriteTogether();
        ~WriteTogether();
        WriteTogether(const WriteTogether&) = delete;
        WriteTogether& operator=(const WriteTogether&) = delete;
        bool Flush();

    private:
        bool _outermost;
        bool _flushed = false;
        bool _result = true;
    };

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
