/*
 * Loads channel assets from JSON files and checks that each arrives with its authored fields.
 * Every test writes files into its own folder, registers the channel types, then loads the folder;
 * registration has to come before loading so that the type names in the files can be resolved.
 * Assets are then looked up by the name given in the file, not by the file name.
 */
#include "velmora/Core/Channels/ChannelAssetTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "tests/support/AssetFolder.h"
#include "velmora/Core/Channels/Boolean_Channel_SO.h"
#include "velmora/Core/Channels/Float_Channel_SO.h"
#include "velmora/Core/Channels/Int_Channel_SO.h"
#include "velmora/Core/Channels/String_Channel_SO.h"
#include "velmora/Core/Channels/Void_Channel_SO.h"

namespace {

class ChannelAssetTypesTest : public testing::Test {
protected:
    const testsupport::AssetFolder _assets{"velmora-channels"};
};

TEST_F(ChannelAssetTypesTest, ChannelsAreAuthoredAsDataFiles) {
    _assets.Write("a.json", "Void_Channel_SO", "OnWin", R"({"description":"raised at a win","Guid":"w"})");
    _assets.Write("b.json", "Boolean_Channel_SO", "Vibrate", R"({"Value":true})");
    _assets.Write("c.json", "Float_Channel_SO", "MusicVolume", R"({"Value":0.75})");
    _assets.Write("d.json", "Int_Channel_SO", "Coins", R"({"Value":-4,"IntId":12})");
    _assets.Write("e.json", "String_Channel_SO", "Language", R"({"Value":"fr"})");
    velmora::RegisterChannelAssetTypes();
    // Registering a second time must be harmless, so callers need not track whether it has been
    // done.
    velmora::RegisterChannelAssetTypes();
    // LoadFolder returns the number of files that failed, so 0 means all five loaded.
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(_assets.Path()), 0);

    auto win = engine::AssetDatabase::Find<Void_Channel_SO>("OnWin");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->description, "raised at a win");
    EXPECT_EQ(win->Guid(), "w");
    auto vibrate = engine::AssetDatabase::Find<Boolean_Channel_SO>("Vibrate");
    ASSERT_TRUE(vibrate);
    EXPECT_TRUE(vibrate->Value);
    auto volume = engine::AssetDatabase::Find<Float_Channel_SO>("MusicVolume");
    ASSERT_TRUE(volume);
    // Exact comparison works because 0.75 has an exact binary form.
    EXPECT_EQ(volume->Value, 0.75f);
    auto coins = engine::AssetDatabase::Find<Int_Channel_SO>("Coins");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Value, -4);
    EXPECT_EQ(coins->IntId(), 12);
    auto language = engine::AssetDatabase::Find<String_Channel_SO>("Language");
    ASSERT_TRUE(language);
    EXPECT_EQ(language->Value, "fr");
    // Every channel is found through the base of all described assets.
    EXPECT_EQ(engine::AssetDatabase::FindAll<DescriptionBaseSO>().size(), 5u);
}

TEST_F(ChannelAssetTypesTest, AFileWithABadPayloadIsReportedByField) {
    // The text "loud" cannot be read as a float, so this one file counts as a failure.
    _assets.Write("bad.json", "Float_Channel_SO", "Broken", R"({"Value":"loud"})");
    velmora::RegisterChannelAssetTypes();
    engine::LogCapture log;
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(_assets.Path()), 1);
    // The logged error must name the field, so that an author can find the bad entry in the file.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Value"));
}

}  // namespace
