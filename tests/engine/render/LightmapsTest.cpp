/*
 * Checks that a scene load resets the current lightmap settings, that a new world starts with
 * none, and that a light returns the bake output it was given.
 */
#include "engine/render/Lightmaps.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::LightmapSettings;
using engine::LightmapsMode;

TEST(LightmapsTest, ASceneLoadResetsTheListBeforeItsLoadedHandlersRun) {
    testsupport::TestWorld world;
    auto texture = std::make_shared<engine::Texture>();
    world.RegisterScene(0, "first", [] {});
    world.RegisterScene(1, "second", [] {});
    LightmapSettings::Current().SetLightmaps({{texture, nullptr, nullptr}});
    LightmapSettings::Current().SetMode(LightmapsMode::CombinedDirectional);
    // A value no reset list can have, so reading 0 later also proves that the handler ran.
    std::size_t seenAtLoad = 99;
    world.SceneLoaded.Add([&](int) {
        seenAtLoad = LightmapSettings::Current().Lightmaps().size();
        // Set from inside the handler, this list must survive the rest of the load. A reset after
        // the handlers would wipe it.
        LightmapSettings::Current().SetLightmaps({{texture, nullptr, nullptr}});
    });
    world.LoadScene(1);
    EXPECT_EQ(seenAtLoad, 0u);
    EXPECT_EQ(LightmapSettings::Current().Mode(), LightmapsMode::NonDirectional);
    ASSERT_EQ(LightmapSettings::Current().Lightmaps().size(), 1u);
    EXPECT_EQ(LightmapSettings::Current().Lightmaps()[0].Color, texture);  // identity
}

TEST(LightmapsTest, EachWorldStartsWithoutLightmapsAndLightsKeepTheirBakeOutput) {
    {
        // The first world ends with this scope, before the next is built, so its lightmap would
        // show up below if the settings outlived it.
        testsupport::TestWorld world;
        LightmapSettings::Current().SetLightmaps({{std::make_shared<engine::Texture>(), nullptr, nullptr}});
    }
    testsupport::TestWorld world;
    EXPECT_TRUE(LightmapSettings::Current().Lightmaps().empty());
    auto& light = engine::GameObject::Create("sun").AddComponent<engine::Light>();
    engine::LightBakingOutput out{true, 2, 1, 0, 0};
    light.SetBakingOutput(out);
    EXPECT_EQ(light.BakingOutput(), out);
}

}  // namespace
