/*
 * Checks loading assets by key through a catalogue file, with reference counts, held loads and
 * error reports. The fixture writes asset files and a catalogue into a temporary folder and points
 * the Addressables instance at it. Loads are asynchronous: a request returns at once and its
 * callback runs in a later frame, so the tests step the world before looking at results. A failed
 * load still runs its callback, but a bad catalogue throws from SetRoot.
 */
#include "engine/addressable/Addressables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The smallest asset with a readable field; its value tells which file, and which version of it,
// was loaded.
struct Note : DataAsset {
    int Value = 0;
    void ReadFields(const nlohmann::ordered_json& fields) override {
        Json::ReadField(fields, "value", Value);
    }
};

struct AddressablesTest : ::testing::Test {
    testsupport::TestWorld world;
    testsupport::TempDir dir{"addressables"};
    LogCapture log;

    // The type is registered under the name the files carry in "type", and the files are written
    // before SetRoot reads the catalogue. The broken and the missing file do not disturb SetRoot,
    // since asset files are opened only when loaded.
    void SetUp() override {
        AssetDatabase::RegisterType<Note>("AddressableNote");
        WriteNote("a.json", 1);
        WriteNote("b.json", 2);
        testsupport::WriteText(dir.Path() / "bad.json", "{not json");
        testsupport::WriteText(dir.Path() / "catalog.json", R"({"entries": [
            {"key": "a", "file": "a.json", "labels": ["notes", "first"]},
            {"key": "b", "file": "b.json", "labels": ["notes"]},
            {"key": "bad", "file": "bad.json"},
            {"key": "gone", "file": "missing.json"}]})");
        Addressables::Get().SetRoot(dir.Path());
    }

    // The raw string stops after "value": and the closing "}}" ends both the fields and the asset.
    // Writing an existing file again replaces its value, which the release test relies on.
    void WriteNote(const char* file, int value) {
        testsupport::WriteText(dir.Path() / file,
                               R"({"type": "AddressableNote", "name": "n", "fields": {"value": )" +
                                   std::to_string(value) + "}}");
    }
};

TEST_F(AddressablesTest, KeysAreFoundByLabelInCatalogueOrder) {
    EXPECT_EQ(Addressables::Get().Keys("notes"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Addressables::Get().Keys("first"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Addressables::Get().Keys("none").empty());
    // A key counts as present from its catalogue entry alone, even though its file cannot be
    // parsed.
    EXPECT_TRUE(Addressables::Get().HasKey("bad"));
    EXPECT_FALSE(Addressables::Get().HasKey("c"));
}

TEST_F(AddressablesTest, ALoadCompletesInTheNextFrameOnTheMainThreadWithTheAsset) {
    std::shared_ptr<Note> got;
    int calls = 0;
    Addressables::Get().LoadAssetAsync<Note>(AssetReference<Note>{"b"}, [&](const std::shared_ptr<Note>& n) {
        got = n;
        ++calls;
    });
    // The callback never runs inside the request itself, so a caller can finish its own set-up
    // first.
    EXPECT_EQ(calls, 0);
    world.StepFrames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Value, 2);
    EXPECT_EQ(Addressables::Get().ReferenceCount("b"), 1);
}

TEST_F(AddressablesTest, ASecondLoadSharesTheAssetAndReleasesCountDownToAFreshRead) {
    std::vector<std::shared_ptr<Note>> got;
    auto keep = [&](const std::shared_ptr<Note>& n) { got.push_back(n); };
    Addressables::Get().LoadAssetAsync<Note>({"a"}, keep);
    // Requested before the first load has completed, yet it ends up with the same object and a
    // count of its own.
    Addressables::Get().LoadAssetAsync<Note>({"a"}, keep);
    world.StepFrames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(Addressables::Get().ReferenceCount("a"), 2);

    Addressables::Get().Release(got[0]);
    EXPECT_EQ(Addressables::Get().ReferenceCount("a"), 1);
    Addressables::Get().Release(got[1]);
    EXPECT_EQ(Addressables::Get().ReferenceCount("a"), 0);
    // The file changes only once the count is 0, so reading 10 below proves a fresh load rather
    // than a kept asset. The test still holds the old object, so the new one cannot reuse its
    // address and the pointer comparison is sound.
    WriteNote("a.json", 10);
    Addressables::Get().LoadAssetAsync<Note>({"a"}, keep);
    world.StepFrames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[2], got[0]);
    EXPECT_EQ(got[2]->Value, 10);

    const auto stranger = std::make_shared<Note>();
    // Releasing an asset that was not loaded here warns and does not throw.
    Addressables::Get().Release(stranger);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "not loaded"));
}

TEST_F(AddressablesTest, AFailedLoadCompletesWithAnEmptyAssetAndOneErrorLine) {
    for (const char* key : {"bad", "gone", "unknown"}) {
        SCOPED_TRACE(key);
        log.Clear();
        int calls = 0;
        // Starts non-null, so that finding it empty afterwards proves the callback passed an empty
        // asset.
        std::shared_ptr<DataAsset> got = std::make_shared<Note>();
        Addressables::Get().LoadAssetAsync(key, [&](const std::shared_ptr<DataAsset>& a) {
            got = a;
            ++calls;
        });
        world.StepFrames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got);
        EXPECT_EQ(log.Count(LogKind::Error), 1u);
        EXPECT_TRUE(log.Contains(LogKind::Error, std::string("'") + key + "'"));
        EXPECT_EQ(Addressables::Get().ReferenceCount(key), 0);
    }
}

TEST_F(AddressablesTest, HeldLoadsCompleteOnlyWhenAskedInTheOrderAsked) {
    std::vector<std::string> order;
    // While held, frames pass without completing any load, which lets a test choose the order.
    Addressables::Get().Hold(true);
    for (const char* key : {"a", "b"})
        Addressables::Get().LoadAssetAsync(
            key, [&order, key](const std::shared_ptr<DataAsset>&) { order.push_back(key); });
    world.StepFrames(3);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(Addressables::Get().CompletePending("b"));
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
    // The load for "b" was completed above, so nothing is waiting under that key and the call
    // returns false.
    EXPECT_FALSE(Addressables::Get().CompletePending("b"));
    // Loads still waiting are not lost: "a" completes in the next frame.
    Addressables::Get().Hold(false);
    world.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST_F(AddressablesTest, ABadCatalogueIsAContentErrorNamingTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // The place names the faulty entry by index, so a repeated key is blamed on the second entry,
    // entries[1]. A file path may neither climb out of the root with ".." nor be absolute.
    const Case cases[] = {
        {"{", "catalog.json"},
        {R"({"entries": {}})", "\"entries\""},
        {R"({"entries": [{"file": "a.json"}]})", "entries[0].key"},
        {R"({"entries": [{"key": "x", "file": "../a.json"}]})", "entries[0].file"},
        {R"({"entries": [{"key": "x", "file": "/etc/passwd"}]})", "entries[0].file"},
        {R"({"entries": [{"key": "x", "file": "a.json"}, {"key": "x", "file": "b.json"}]})",
         "entries[1].key"},
        {R"({"entries": [{"key": "x", "file": "a.json", "labels": [1]}]})", "entries[0].labels[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::WriteText(dir.Path() / "catalog.json", c.text);
        try {
            Addressables::Get().SetRoot(dir.Path());
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("catalog.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
        // The good catalogue from SetUp is no longer in force after a failed SetRoot.
        EXPECT_FALSE(Addressables::Get().HasKey("a"));
    }
}

}  // namespace
}  // namespace engine
