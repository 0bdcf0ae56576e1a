/*
 * Checks that a folder of JSON files is loaded into the asset database, with references between
 * assets resolved and bad files counted and logged without stopping the rest. Each test writes its
 * files into a temporary folder, calls LoadFolder, and then looks assets up by type and name. The
 * database is shared between tests, so the fixture clears it after each one.
 */
#include "engine/data/DataAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"

namespace {

struct Sound : engine::DataAsset {
    float Volume = 1;
    std::shared_ptr<Sound> Fallback;
    int Validated = 0;
    // Fields that are absent keep their defaults. Fallback is looked up by name, so the asset it
    // names must already be registered when this runs, even if its file comes later.
    void ReadFields(const nlohmann::ordered_json& f) override {
        Volume = f.value("Volume", Volume);
        if (f.contains("Fallback"))
            Fallback = engine::AssetDatabase::Find<Sound>(f["Fallback"].get<std::string>());
    }
    void OnValidate() override { ++Validated; }
};

class DataAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetDatabase::RegisterType<Sound>("Sound");
        // The process id keeps test runs in separate processes out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sub");
    }
    void TearDown() override {
        engine::AssetDatabase::Clear();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before
    // LoadFolder reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::filesystem::path dir;
};

TEST_F(DataAssetTest, ReferencesResolveWhateverTheFileOrder) {
    Write("a.json", R"({"type":"Sound","name":"click","fields":{"Volume":0.5,"Fallback":"zbeep"}})");
    Write("sub/z.json", R"({"type":"Sound","name":"zbeep","fields":{}})");
    // The result is the number of files that failed, not the number loaded.
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(dir), 0);
    auto click = engine::AssetDatabase::Find<Sound>("click");
    ASSERT_TRUE(click);
    EXPECT_FLOAT_EQ(click->Volume, 0.5f);
    EXPECT_EQ(click->Fallback, engine::AssetDatabase::Find<Sound>("zbeep"));
    EXPECT_EQ(click->Validated, 1);
    EXPECT_EQ(engine::AssetDatabase::FindAll<Sound>().size(), 2u);
}

TEST_F(DataAssetTest, BadFilesAreReportedAndTheRestLoads) {
    Write("good.json", R"({"type":"Sound","name":"ok"})");
    Write("broken.json", R"({"type":"Sound",)");
    Write("unknown.json", R"({"type":"Nope","name":"x"})");
    Write("dup.json", R"({"type":"Sound","name":"ok"})");
    Write("badfield.json", R"({"type":"Sound","name":"bf","fields":{"Volume":"loud"}})");
    engine::LogCapture log;
    // The four are the cut-off JSON, the unknown type, the second asset named "ok", and the text
    // given for a number, on which f.value throws. Each logs one error.
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(dir), 4);
    EXPECT_TRUE(engine::AssetDatabase::Find<Sound>("ok"));
    EXPECT_EQ(log.Count(engine::LogKind::Error), 4u);
    EXPECT_TRUE(log.Contains("broken.json"));
}

TEST_F(DataAssetTest, AFileNestedTooDeepIsReportedByName) {
    Write("good.json", R"({"type":"Sound","name":"ok"})");
    // The brackets balance, so this is well-formed JSON and only its depth can be the reason for
    // refusal.
    Write("deep.json", R"({"type":"Sound","name":"deep","fields":{"Volume":)" + std::string(100000, '[') +
                           std::string(100000, ']') + "}}");
    engine::LogCapture log;
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(dir), 1);
    EXPECT_TRUE(engine::AssetDatabase::Find<Sound>("ok"));
    EXPECT_FALSE(engine::AssetDatabase::Find<Sound>("deep"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "deep.json"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "nested deeper than 512 levels"));
}

}  // namespace
