/*
 * Checks how an asset takes its Guid and IntId from parsed JSON, first on bare objects and then
 * through the asset database. The direct tests call ReadFields and look at the two getters,
 * covering good, absent and badly typed fields. The last test writes JSON files to a temporary
 * folder, registers a subclass, loads the folder and finds the result by name. The database is
 * reached through static calls, so that test has to register the type before loading and clear the
 * assets at the end.
 */
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace {
namespace fs = std::filesystem;

// A subclass with a field of its own, read after the base's identity fields.
class WeaponLikeSO : public SerializableScriptableObject {
public:
    // The base runs first, so when it throws on a bad identity field, Power is left untouched as
    // well.
    void ReadFields(const nlohmann::ordered_json& fields) override {
        SerializableScriptableObject::ReadFields(fields);
        Power = fields.value("Power", Power);
    }
    int Power = 1;
};

TEST(SerializableScriptableObject, ReadsAuthoredIdentity) {
    SerializableScriptableObject asset;
    asset.ReadFields(nlohmann::ordered_json::parse(R"({"Guid":"bow-standard","IntId":-453035497})"));
    EXPECT_EQ(asset.Guid(), "bow-standard");
    EXPECT_EQ(asset.IntId(), -453035497);
}

TEST(SerializableScriptableObject, MissingFieldsKeepTheDefaults) {
    SerializableScriptableObject asset;
    asset.ReadFields(nlohmann::ordered_json::object());
    EXPECT_EQ(asset.Guid(), "");
    EXPECT_EQ(asset.IntId(), 0);
}

TEST(SerializableScriptableObject, FieldsOfTheWrongKindAreRefusedAndNothingChanges) {
    struct Case {
        const char* fields;
        const char* place;
    };
    // Each place is the path the error must carry. An array at the root has no field to blame, so
    // its path is empty. 2147483648 is one more than a 32-bit signed integer holds, and must be
    // refused, not wrapped.
    const std::vector<Case> cases = {
        {R"({"Guid":7,"IntId":3})", "Guid"},
        {R"({"Guid":"g","IntId":"3"})", "IntId"},
        {R"({"Guid":"g","IntId":1.5})", "IntId"},
        {R"({"Guid":"g","IntId":2147483648})", "IntId"},
        {R"({"Guid":null})", "Guid"},
        {R"([1,2])", ""},
    };
    for (const Case& c : cases) {
        SerializableScriptableObject asset;
        // Known values go in first, so a partial write shows up: with a good Guid "g" beside a bad
        // IntId, the Guid must still read "kept". Both fields therefore have to be checked before
        // either is stored.
        asset.ReadFields(nlohmann::ordered_json::parse(R"({"Guid":"kept","IntId":9})"));
        try {
            asset.ReadFields(nlohmann::ordered_json::parse(c.fields));
            ADD_FAILURE() << c.fields << " was accepted";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(e.Path(), c.place) << c.fields;
        }
        EXPECT_EQ(asset.Guid(), "kept") << c.fields;
        EXPECT_EQ(asset.IntId(), 9) << c.fields;
    }
}

TEST(SerializableScriptableObject, SubclassesLoadFromAssetFiles) {
    // The process id keeps parallel test runs out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velmora-sso-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "bow.json") << R"({"type":"WeaponLikeSO","name":"bow","fields":)"
                                    << R"({"Guid":"b-1","IntId":42,"Power":5}})";
    std::ofstream(dir / "bad.json") << R"({"type":"WeaponLikeSO","name":"bad","fields":{"IntId":"x"}})";
    engine::AssetDatabase::RegisterType<WeaponLikeSO>("WeaponLikeSO");
    {
        engine::LogCapture log;
        // One of the two files loads. The bad one is logged with the failing field and does not
        // stop the other.
        EXPECT_EQ(engine::AssetDatabase::LoadFolder(dir), 1);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "IntId"));
    }
    auto bow = engine::AssetDatabase::Find<WeaponLikeSO>("bow");
    ASSERT_TRUE(bow);
    EXPECT_EQ(bow->Guid(), "b-1");
    EXPECT_EQ(bow->IntId(), 42);
    EXPECT_EQ(bow->Power, 5);
    auto asBase = engine::AssetDatabase::Find<SerializableScriptableObject>("bow");
    // A lookup by the base type yields the same object, not a second copy.
    EXPECT_EQ(asBase, bow);
    engine::AssetDatabase::Clear();
    fs::remove_all(dir);
}

}  // namespace
