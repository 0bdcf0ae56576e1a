#pragma once
// Keeping a stored text that could not be read, so replacing it loses nothing.
//
// KeepAside(store, baseKey, text) writes the text under baseKey, or under baseKey + "_2", "_3", ... when
// that key is taken (the first free one), never overwriting an earlier backup, and returns the key
// used, as the store itself names it (for PlayerPrefDatatTypeSO the physical key, RootPath + "_" + key),
// so that a log line can name the exact key. It writes with SaveDataImediately; a failure to write
// reaches the caller.
#include <string>
#include <string_view>

#include "velmora/Core/Data/AbDataTypeSO.h"

namespace velmora {

std::string KeepAside(AbDataTypeSO& store, std::string_view baseKey, std::string_view text);

}  // namespace velmora
