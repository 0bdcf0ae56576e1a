/*
 * Checks how a baked model merges its lightmaps into the world's shared list and repoints its
 * renderers and lights. Each test builds a model through Make, which either wakes it or leaves it
 * asleep so that the test can alter its bake arrays and call Init itself. The results are read
 * from LightmapSettings, global state that successive models in one test keep adding to, so
 * expected indices depend on what was registered earlier.
 */
#include "_Game/Scripts/GamePlay/Level/PrefabLightmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/data/DataAsset.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::LightmapData;
using engine::LightmapSettings;
using engine::LightmapsMode;
using TexturePtr = std::shared_ptr<engine::Texture>;

TexturePtr Tex() {
    return engine::AssetDatabase::Create<engine::Texture>();
}

// A baked model: two renderers on lightmaps 0 and 1 and one light, with its bake arrays set before it
// wakes, as a template would set them.
struct BakedModel {
    engine::GameObject* Root = nullptr;
    engine::MeshRenderer* A = nullptr;
    engine::MeshRenderer* B = nullptr;
    engine::Light* Light = nullptr;
    PrefabLightmapData* Data = nullptr;
};

class PrefabLightmapDataTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the assets are dropped while the world
    // still exists.
    void TearDown() override { engine::AssetDatabase::Clear(); }

    // With wake false the holder stays inactive and nothing is registered until the test calls
    // Init, which also lets a test catch what Init throws.
    BakedModel Make(std::vector<TexturePtr> lightmaps, std::vector<TexturePtr> dirs,
                    std::vector<TexturePtr> masks, bool wake = true) {
        BakedModel m;
        engine::GameObject& holder = engine::GameObject::Create("holder");
        // The holder must be inactive before children are added: a component added under an active
        // parent would wake at once, with its bake arrays still empty.
        holder.SetActive(false);
        m.Root = &engine::GameObject::Create("model", &holder);
        m.A = &engine::GameObject::Create("a", m.Root).AddComponent<engine::MeshRenderer>();
        m.B = &engine::GameObject::Create("b", m.Root).AddComponent<engine::MeshRenderer>();
        m.Light = &engine::GameObject::Create("light", m.Root).AddComponent<engine::Light>();
        m.Data = &m.Root->AddComponent<PrefabLightmapData>();
        // The indices 0 and 1 count within the model's own lightmaps; Init has to translate them
        // into positions in the world's list.
        m.Data->m_RendererInfo = {{m.A, 0, {0.5f, 0.5f, 0, 0}}, {m.B, 1, {0.25f, 0.25f, 0.5f, 0.5f}}};
        m.Data->m_Lightmaps = std::move(lightmaps);
        m.Data->m_LightmapsDir = std::move(dirs);
        m.Data->m_ShadowMasks = std::move(masks);
        m.Data->m_LightInfo = {{m.Light, 2, 1}};
        if (wake) holder.SetActive(true);
        return m;
    }
    static const std::vector<LightmapData>& List() { return LightmapSettings::Current().Lightmaps(); }

    testsupport::TestWorld world;
    // Stands for a lightmap that was in the world before the model, to show that it is neither
    // moved nor replaced.
    TexturePtr foreign = Tex();
};

TEST_F(PrefabLightmapDataTest, ACopyAddsItsLightmapsAfterTheWorldsAndPointsItsRenderersAndLightsAtThem) {
    LightmapSettings::Current().SetLightmaps({{foreign, nullptr, nullptr}});
    const TexturePtr l0 = Tex(), l1 = Tex(), d0 = Tex(), d1 = Tex(), s0 = Tex(), s1 = Tex();
    BakedModel m = Make({l0, l1}, {d0, d1}, {s0, s1});

    ASSERT_EQ(List().size(), 3u);
    EXPECT_EQ(List()[0].Color, foreign);
    EXPECT_EQ(List()[1].Color, l0);
    EXPECT_EQ(List()[1].Direction, d0);
    EXPECT_EQ(List()[1].ShadowMask, s0);
    EXPECT_EQ(List()[2].Color, l1);
    EXPECT_EQ(List()[2].ShadowMask, s1);
    EXPECT_EQ(LightmapSettings::Current().Mode(), LightmapsMode::CombinedDirectional);
    // The foreign map holds position 0, so the model's own index 0 becomes 1 and its index 1
    // becomes 2.
    EXPECT_EQ(m.A->LightmapIndex(), 1);
    EXPECT_EQ(m.B->LightmapIndex(), 2);
    EXPECT_EQ(m.B->LightmapScaleOffset(), (engine::Vector4{0.25f, 0.25f, 0.5f, 0.5f}));
    // The 2 and 1 come from the model's light entry; the flag shows that the light was marked as
    // baked.
    EXPECT_EQ(m.Light->BakingOutput(), (engine::LightBakingOutput{true, 2, 1, 0, 0}));

    // A second copy and a second run find them registered: nothing is added.
    BakedModel again = Make({l0, l1}, {d0, d1}, {s0, s1});
    // Lightmaps are matched by texture. Without that, the second copy would bring the list to five
    // entries and this call to seven.
    m.Data->Init();
    EXPECT_EQ(List().size(), 3u);
    EXPECT_EQ(again.A->LightmapIndex(), 1);
    EXPECT_EQ(again.B->LightmapIndex(), 2);
}

TEST_F(PrefabLightmapDataTest, WithoutAFullSetOfDirectionsTheMapsGoInPlainAndTheModeIsNonDirectional) {
    const TexturePtr l0 = Tex(), l1 = Tex();
    // Starts from the opposite mode, so the check below proves that Init writes the mode.
    LightmapSettings::Current().SetMode(LightmapsMode::CombinedDirectional);
    // One direction map for two lightmaps is a count mismatch, so even the first lightmap goes in
    // without one.
    BakedModel m = Make({l0, l1}, {Tex()}, {});
    ASSERT_EQ(List().size(), 2u);
    for (const auto& entry : List()) {
        EXPECT_EQ(entry.Direction, nullptr);
        EXPECT_EQ(entry.ShadowMask, nullptr);
    }
    EXPECT_EQ(LightmapSettings::Current().Mode(), LightmapsMode::NonDirectional);
    EXPECT_EQ(m.A->LightmapIndex(), 0);
    EXPECT_EQ(m.B->LightmapIndex(), 1);

    // A full set with a missing direction map: the maps keep what there is, the mode stays plain.
    Make({Tex(), Tex()}, {Tex(), nullptr}, {});
    // Positions 2 and 3, because the first model's two maps are still registered and these
    // textures are new.
    EXPECT_NE(List()[2].Direction, nullptr);
    EXPECT_EQ(List()[3].Direction, nullptr);
    EXPECT_EQ(LightmapSettings::Current().Mode(), LightmapsMode::NonDirectional);
}

TEST_F(PrefabLightmapDataTest, ShadowMasksAreUsedOnlyWhenThereAreAsManyAsLightmaps) {
    // Full directions but one shadow mask for two lightmaps: no mask is taken, none read past its end.
    Make({Tex(), Tex()}, {Tex(), Tex()}, {Tex()});
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(List()[0].ShadowMask, nullptr);
    EXPECT_EQ(List()[1].ShadowMask, nullptr);
    EXPECT_NE(List()[1].Direction, nullptr);
    // Masks without directions are used: they do not depend on the directions.
    const TexturePtr s0 = Tex(), s1 = Tex();
    Make({Tex(), Tex()}, {}, {s0, s1});
    EXPECT_EQ(List()[2].ShadowMask, s0);
    EXPECT_EQ(List()[3].ShadowMask, s1);
}

TEST_F(PrefabLightmapDataTest, ABadRendererEntryChangesNothingAtAll) {
    LightmapSettings::Current().SetLightmaps({{foreign, nullptr, nullptr}});
    LightmapSettings::Current().SetMode(LightmapsMode::CombinedDirectional);
    // Both passes expect the same untouched world, so a leftover from the first would also fail
    // the second.
    for (bool missingRenderer : {false, true}) {
        SCOPED_TRACE(missingRenderer ? "a missing renderer" : "an index past the lightmaps");
        BakedModel m = Make({Tex(), Tex()}, {}, {}, false);
        // The bad entry goes after two valid ones. If Init applied entries while checking them, A
        // and B would already have changed by the time it threw, so all checks must come before
        // the first write.
        if (missingRenderer)
            m.Data->m_RendererInfo.push_back({{}, 0, {1, 1, 0, 0}});
        else
            m.Data->m_RendererInfo.push_back({m.A, 2, {1, 1, 0, 0}});
        EXPECT_THROW(m.Data->Init(), engine::InvalidOperationError);
        ASSERT_EQ(List().size(), 1u);
        EXPECT_EQ(List()[0].Color, foreign);
        EXPECT_EQ(LightmapSettings::Current().Mode(), LightmapsMode::CombinedDirectional);
        // An index of -1 is what a renderer has before any lightmap is assigned.
        EXPECT_EQ(m.A->LightmapIndex(), -1);
        EXPECT_EQ(m.B->LightmapIndex(), -1);
        EXPECT_FALSE(m.Light->BakingOutput().IsBaked);
    }
}

TEST_F(PrefabLightmapDataTest, AMissingLightIsSkippedAndMaterialsTakeTheLoadedShaderOfTheirName) {
    auto loaded = engine::AssetDatabase::Create<engine::Shader>("Baked/Lit");
    auto stale = engine::AssetDatabase::Create<engine::Shader>();
    // Two shaders now share a name, but this one was created without it. The material starts on
    // this one and must end up with the one created under that name.
    stale->SetName("Baked/Lit");
    auto material = engine::AssetDatabase::Create<engine::Material>();
    material->SetShader(stale);
    BakedModel m = Make({Tex(), Tex()}, {}, {}, false);
    // The empty slot comes first, so a null material has to be passed over to reach the real one.
    m.A->SetSharedMaterials({nullptr, material});
    engine::GameObject& gone = engine::GameObject::Create("gone");
    // Put ahead of the live light, so the check on m.Light proves that the loop carries on after a
    // missing one.
    m.Data->m_LightInfo.insert(m.Data->m_LightInfo.begin(),
                               LightInfo{&gone.AddComponent<engine::Light>(), 1, 1});
    // Destroyed after the entry was made, which leaves the entry referring to a light that no
    // longer exists.
    engine::DestroyImmediate(&gone);
    m.Data->Init();
    EXPECT_EQ(material->GetShader(), loaded);
    EXPECT_TRUE(m.Light->BakingOutput().IsBaked);
}

TEST_F(PrefabLightmapDataTest, ASceneLoadThatClearsTheListGetsTheModelsLightmapsBack) {
    world.RegisterScene(0, "Empty", [] {});
    const TexturePtr l0 = Tex(), l1 = Tex();
    BakedModel m = Make({l0, l1}, {}, {});
    // The holder is the top of the model's hierarchy, so keeping it carries the whole model
    // through the load. The model is already awake by then, so its maps return because it reacts
    // to the load, not because it wakes again.
    engine::DontDestroyOnLoad(*m.Root->Parent());
    world.LoadScene(0);
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(List()[0].Color, l0);
    EXPECT_EQ(List()[1].Color, l1);

    // Disabled, it no longer follows scene loads.
    m.Data->SetEnabled(false);
    // The empty list also confirms that loading clears it, so the two maps found after the first
    // load were put back by the model.
    world.LoadScene(0);
    EXPECT_TRUE(List().empty());
}

TEST_F(PrefabLightmapDataTest, AModelWithoutRendererEntriesLeavesTheWorldAlone) {
    LightmapSettings::Current().SetLightmaps({{foreign, nullptr, nullptr}});
    BakedModel m = Make({Tex()}, {}, {}, false);
    // The lightmap and the light entry stay in place, so this shows that an empty renderer list
    // alone makes Init leave both the world's list and the light untouched.
    m.Data->m_RendererInfo.clear();
    m.Data->Init();
    EXPECT_EQ(List().size(), 1u);
    EXPECT_FALSE(m.Light->BakingOutput().IsBaked);
}

}  // namespace
}  // namespace game
