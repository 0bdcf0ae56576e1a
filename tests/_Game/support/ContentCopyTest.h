#pragma once
// Tests of the game's content loader: the framework's and the game's types registered, nothing
// loaded around each test, and a fresh copy of the authored content a test may break as it likes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "_Game/Scripts/GameContent.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/Template.h"
#include "tests/support/TempDir.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseTypes.h"
#include "velmora/_Game/Vendors/VendorTypes.h"

namespace gametest {

class ContentCopyTest : public ::testing::Test {
protected:
    explicit ContentCopyTest(std::string name) : _dir(std::move(name)) {}

    void SetUp() override {
        velmora::FrameworkStartup::Install();
        game::GameContent::RegisterTypes();
        velmora::VendorTypes::Register();
        velmora::FireBaseTypes::Register();
        Clear();
    }
    void TearDown() override { Clear(); }
    static void Clear() {
        engine::AssetDatabase::Clear();
        engine::TemplateLibrary::Clear();
    }
    // A copy of assets/ of this test's own, with nothing loaded yet.
    std::filesystem::path FreshCopy() {
        Clear();
        const auto copy = _dir.Path() / "assets";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(EMOJI_SHOOTER_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    // Loading `folder` is refused, and the message names every one of `parts`.
    static void ExpectRefused(const std::filesystem::path& folder, const std::vector<std::string>& parts) {
        try {
            game::GameContent::Load(folder);
            ADD_FAILURE() << "loaded";
        } catch (const game::GameContentError& e) {
            const std::string message = e.what();
            for (const auto& part : parts) EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }

    testsupport::TempDir _dir;
};

}  // namespace gametest
