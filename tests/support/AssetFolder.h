#pragma once
// A temporary directory (see TempDir.h) to author data assets in, for engine::AssetDatabase::LoadFolder.
// Write puts one asset file in it in the database's file format. When the object goes, the database is
// cleared before the directory is removed, so no test sees another's assets.
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/DataAsset.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class AssetFolder : public TempDir {
public:
    explicit AssetFolder(std::string_view prefix) : TempDir(prefix) {}
    ~AssetFolder() { engine::AssetDatabase::Clear(); }

    // `fields` is the JSON object of the asset's authored fields, written as it stands.
    void Write(const std::string& file, const std::string& type, const std::string& name,
               const std::string& fields) const {
        std::ofstream(Path() / file) << R"({"type":")" << type << R"(","name":")" << name << R"(","fields":)"
                                     << fields << "}";
    }
};

}  // namespace testsupport
