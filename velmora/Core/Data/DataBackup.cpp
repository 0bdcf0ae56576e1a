/*
 * Probes the store for a free key, then writes the backup there.
 */
#include "velmora/Core/Data/DataBackup.h"

#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"

namespace velmora {

std::string KeepAside(AbDataTypeSO& store, std::string_view baseKey, std::string_view text) {
    std::string key(baseKey);
    // With "a" and "a_2" taken, the text goes to "a_3"; a key holding empty text counts as free.
    for (int n = 2; store.IsExsistIdemiately(key); ++n) key = std::string(baseKey) + "_" + std::to_string(n);
    store.SaveDataImediately(key, text);
    if (const auto* prefs = dynamic_cast<const PlayerPrefDatatTypeSO*>(&store))
        return prefs->GetDataPath(key);
    return key;
}

}  // namespace velmora
