/*
 * Runs loads through a small catalogue on disk and checks the shared list and the done flag that
 * LoadOrderedAssets hands back. The fixture writes three assets and a catalogue that maps keys to
 * files, then makes that folder the Addressables root. Holding the catalogue lets a test finish
 * loads in an order it picks, which shows that entries arrive unsorted and are sorted once the
 * last load is in.
 */
#include "velmora/Core/Addressable/AddressableExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using velmora::AddressableExtensions;

struct Numbered : engine::DataAsset {
    int Value = 0;
    void ReadFields(const nlohmann::ordered_json& fields) override {
        engine::Json::ReadField(fields, "value", Value);
    }
};

struct AddressableExtensionsTest : ::testing::Test {
    testsupport::TestWorld world;
    testsupport::TempDir dir{"addressable-ext"};

    void SetUp() override {
        // The name given here has to match the "type" text in the files below, as that is what
        // ties a file to Numbered.
        engine::AssetDatabase::RegisterType<Numbered>("AddressableNumbered");
        std::string catalogue = R"({"entries": [)";
        for (int i = 0; i < 3; ++i) {
            const std::string file = "n" + std::to_string(i) + ".json";
            testsupport::WriteText(
                dir.Path() / file,
                R"({"type": "AddressableNumbered", "fields": {"value": )" + std::to_string(i * 10) + "}}");
            // The comma goes in front of every entry but the first, which keeps the joined text
            // valid JSON.
            catalogue += std::string(i ? "," : "") + R"({"key": "n)" + std::to_string(i) + R"(", "file": ")" +
                         file + R"("})";
        }
        testsupport::WriteText(dir.Path() / "catalog.json", catalogue + "]}");
        engine::Addressables::Get().SetRoot(dir.Path());
    }

    static std::vector<engine::AssetReference<Numbered>> Refs(std::vector<std::string> keys) {
        std::vector<engine::AssetReference<Numbered>> refs;
        for (auto& k : keys) refs.push_back({k});
        return refs;
    }
};

TEST_F(AddressableExtensionsTest, LoadsCompletingOutOfOrderEndSortedHighestIndexFirst) {
    engine::Addressables& catalogue = engine::Addressables::Get();
    catalogue.Hold(true);
    std::shared_ptr<AddressableExtensions::OrderedAssets<Numbered>> result;
    const auto done = AddressableExtensions::LoadOrderedAssets(Refs({"n0", "n1", "n2"}), result);
    ASSERT_TRUE(result);
    EXPECT_FALSE(done->Value);
    EXPECT_TRUE(result->empty());

    catalogue.CompletePending("n1");
    catalogue.CompletePending("n2");
    EXPECT_FALSE(done->Value);
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[0].first, 1);  // arrival order until the last one arrives
    EXPECT_EQ((*result)[1].first, 2);

    catalogue.CompletePending("n0");
    EXPECT_TRUE(done->Value);
    ASSERT_EQ(result->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Position i holds request index 2 - i, so the list reads 2, 1, 0 and the values 20, 10,
        // 0.
        EXPECT_EQ((*result)[i].first, 2 - i);
        ASSERT_TRUE((*result)[i].second);
        EXPECT_EQ((*result)[i].second->Value, (2 - i) * 10);
    }

    std::vector<std::shared_ptr<Numbered>> assets;
    for (auto& [i, a] : *result) assets.push_back(a);
    AddressableExtensions::Releases(assets);
    EXPECT_EQ(catalogue.ReferenceCount("n0"), 0);
}

TEST_F(AddressableExtensionsTest, AnEmptyListCompletesAtOnce) {
    std::shared_ptr<AddressableExtensions::OrderedAssets<Numbered>> result;
    // No load will ever arrive to raise the flag here, so the call has to raise it itself or a
    // caller waiting on it would hang.
    const auto done = AddressableExtensions::LoadOrderedAssets(Refs({}), result);
    EXPECT_TRUE(done->Value);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->empty());
}

TEST_F(AddressableExtensionsTest, AFailedLoadCountsWithAnEmptyAsset) {
    engine::LogCapture log;
    std::shared_ptr<AddressableExtensions::OrderedAssets<Numbered>> result;
    const auto done = AddressableExtensions::LoadOrderedAssets(Refs({"n0", "nope"}), result);
    world.StepFrames(1);
    EXPECT_TRUE(done->Value);
    ASSERT_EQ(result->size(), 2u);
    // The failed key had index 1, so it sorts ahead of n0. It keeps its place with a null asset,
    // which means callers must test the pointer before using an entry.
    EXPECT_EQ((*result)[0].first, 1);
    EXPECT_FALSE((*result)[0].second);
    EXPECT_TRUE((*result)[1].second);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
}

}  // namespace
