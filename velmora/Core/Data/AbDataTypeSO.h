#pragma once
// The authored text store that persisted records are kept in: read, write and test for a record by its
// name (`path`). Implementations decide where the text lives (PlayerPrefDatatTypeSO: the engine's
// preference store).
//
// Contract for every implementation:
// - The asynchronous forms return results that are already complete: get() on them never blocks, so a
//   caller continues in the same step. A failure travels in the result and is raised by get().
// - A record that is absent, or stored as the empty text, does not exist: IsExsist* are false for it and
//   GetData* give the empty text, so callers never convert an empty record.
#include <future>
#include <string>
#include <string_view>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace velmora {

class AbDataTypeSO : public SerializableScriptableObject {
public:
    virtual std::future<std::string> GetData(std::string_view path) = 0;
    virtual std::string GetDataIdemiately(std::string_view path) = 0;
    virtual std::future<void> SaveData(std::string_view path, std::string_view data) = 0;
    virtual void SaveDataImediately(std::string_view path, std::string_view data) = 0;
    virtual std::future<bool> IsExsist(std::string_view path) = 0;
    virtual bool IsExsistIdemiately(std::string_view path) = 0;
};

}  // namespace velmora
