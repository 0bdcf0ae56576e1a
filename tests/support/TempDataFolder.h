#pragma once
// A temporary directory (see TempDir.h) for tests that point engine::DataFolder into it. DataFolder is
// not pointed anywhere here, as each test picks the folder inside it that it needs; when the object goes,
// DataFolder is reset to its default before the directory is removed, so no later test writes into a
// folder that no longer exists, and the folder locks this process took are let go.
#include <string_view>

#include "engine/data/DataFolder.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class TempDataFolder : public TempDir {
public:
    explicit TempDataFolder(std::string_view prefix) : TempDir(prefix) {}
    ~TempDataFolder() {
        engine::DataFolder::Reset();
        engine::DataFolder::Unlock();
    }
};

}  // namespace testsupport
