#include <gtest/gtest.h>

#include <string>

#include "_Game/Scripts/GamePlay/Emoji/EmojiBulletController.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiCoupleObjController.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiWorldPopUpController.h"
#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "velmora/Common/TimeScale/TimeManager.h"
#include "velmora/Core/UI/ButtonController.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;

class EmojiTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootEmpty();
    }
    static std::shared_ptr<EmojiListDataSO> List() {
        return engine::AssetDatabase::Find<EmojiListDataSO>("emoji_list");
    }
    static std::shared_ptr<EmojiDataSO> Emoji(EmojiType type) { return List()->Find(type); }
    static GamePlayManager& RunningLevel(engine::Vector3 at = {}) {
        GameObject& level = GameObject::Create("Level");
        level.GetTransform().SetPosition(at);
        return level.AddComponent<GamePlayManager>();
    }
};

TEST_F(EmojiTest, EachTypeHasOneEmojiWhoseIdIsItsValueAndWhoseTemplatesCarryTheirParts) {
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->EmojiDataList().size(), AllEmojiTypes.size());
    for (EmojiType type : AllEmojiTypes) {
        SCOPED_TRACE(std::string(EmojiTypeName(type)));
        auto emoji = Emoji(type);
        ASSERT_NE(emoji, nullptr);
        EXPECT_EQ(emoji->IntId(), static_cast<std::int32_t>(type));
        EXPECT_EQ(emoji->Type(), type);
        EXPECT_EQ(EmojiTypeOf(emoji->IntId()), type);
        EXPECT_EQ(emoji->EmojiName(), EmojiTypeName(type));
        EXPECT_FALSE(emoji->EmojiAnimationName().empty());
        EXPECT_EQ(emoji->IsEvilAction(), type == EmojiType::Evil);

        GameObject& button = engine::Instantiate(emoji->UIEmojiControllerPrefab());
        ASSERT_NE(button.GetComponent<UIEmojiController>(), nullptr);
        EXPECT_EQ(button.GetComponent<UIEmojiController>()->EmojiData(), emoji);
        EXPECT_NE(
            engine::Instantiate(emoji->EmojiBulletControllerPrefab()).GetComponent<EmojiBulletController>(),
            nullptr);
        auto* popUp = engine::Instantiate(emoji->EmojiWorldPopUpControllerPrefab())
                          .GetComponent<EmojiWorldPopUpController>();
        ASSERT_NE(popUp, nullptr);
        EXPECT_GT(popUp->LifeTime(), 0.0f);
        auto* couple = engine::Instantiate(emoji->EmojiCoupleObjControllerPrefab())
                           .GetComponent<EmojiCoupleObjController>();
        ASSERT_NE(couple, nullptr);
        EXPECT_GT(couple->LifeTime(), 0.0f);
    }
    EXPECT_FALSE(EmojiTypeOf(0));
    EXPECT_FALSE(EmojiTypeOf(-453035496));
}

TEST_F(EmojiTest, PopUpsAndCoupleEffectsLiveTheirTimeInScaledTimeAndStandStillWhilePaused) {
    for (const char* type : {"EmojiWorldPopUpController", "EmojiCoupleObjController"}) {
        SCOPED_TRACE(type);
        auto effect = engine::TemplateFiles::Read(
            std::string(R"({"template":"Effect","root":{"components":[{"type":")") + type +
                R"(","fields":{"_lifeTime":1.0}}]}})",
            "effect.json");
        Handle<GameObject> made(&engine::Instantiate(effect));
        _world->Simulate(0.9, 0.1);
        ASSERT_TRUE(made);
        const auto pause = TimeManager::Ins()->Pause(100);
        _world->Simulate(5.0, 0.1);
        EXPECT_TRUE(made);  // time scale 0: the life time does not run
        TimeManager::Ins()->UnPause(pause);
        _world->Simulate(0.1, 0.1);
        EXPECT_FALSE(made);
    }
}

TEST_F(EmojiTest, ALifeTimeOfZeroRemovesTheEffectInTheFrameOfItsCreation) {
    for (const char* type : {"EmojiWorldPopUpController", "EmojiCoupleObjController"}) {
        SCOPED_TRACE(type);
        auto effect = engine::TemplateFiles::Read(
            std::string(R"({"template":"Effect","root":{"components":[{"type":")") + type + R"("}]}})",
            "effect.json");
        Handle<GameObject> made(&engine::Instantiate(effect));
        EXPECT_TRUE(made);  // a destroy is carried out at the end of a frame
        _world->StepFrames(1);
        EXPECT_FALSE(made);
    }
}

TEST_F(EmojiTest, EffectsArePlacedAndACoupleEffectGoesWithTheRunningLevel) {
    auto happy = Emoji(EmojiType::Happy);
    auto& popUp = *engine::Instantiate(happy->EmojiWorldPopUpControllerPrefab())
                       .GetComponent<EmojiWorldPopUpController>();
    popUp.Setup({1, 2, 3});
    EXPECT_EQ(popUp.GetTransform().Position(), (engine::Vector3{1, 2, 3}));

    // Without a running level the couple effect is only placed.
    auto& loose = *engine::Instantiate(happy->EmojiCoupleObjControllerPrefab())
                       .GetComponent<EmojiCoupleObjController>();
    loose.Setup({4, 0, 4});
    EXPECT_EQ(loose.GetTransform().Position(), (engine::Vector3{4, 0, 4}));
    EXPECT_EQ(loose.GetGameObject().Parent(), nullptr);

    GamePlayManager& level = RunningLevel({10, 0, 0});
    auto& couple = *engine::Instantiate(happy->EmojiCoupleObjControllerPrefab())
                        .GetComponent<EmojiCoupleObjController>();
    couple.Setup({5, 1, 5});
    EXPECT_EQ(couple.GetGameObject().Parent(), &level.GetGameObject());
    EXPECT_EQ(couple.GetTransform().Position(), (engine::Vector3{5, 1, 5}));
    EXPECT_EQ(level.TempHolder().Get(), &level.GetTransform());
    Handle<GameObject> effect(&couple.GetGameObject());
    engine::Destroy(&level.GetGameObject());
    _world->StepFrames(1);
    EXPECT_FALSE(effect);
}

TEST_F(EmojiTest, TheEmojiButtonHandsItsEmojiToTheRunningLevel) {
    GameObject& button = engine::Instantiate(Emoji(EmojiType::Cry)->UIEmojiControllerPrefab());
    // No running level: a click does nothing.
    EXPECT_NO_THROW(button.GetComponent<ButtonController>()->OnPointerClick({}));

    GamePlayManager& level = RunningLevel();
    level.SetRuntimeLevelData(Emoji(EmojiType::Happy));
    ASSERT_EQ(GamePlayManager::Ins.Get(), &level);
    int changes = 0;
    engine::Action<> count([&] { ++changes; });
    GamePlayManager::EmojiChangeEvent.AddEvent(count, 0);
    button.GetComponent<ButtonController>()->OnPointerClick({});
    EXPECT_EQ(level.RuntimeLevelData()->CurrentEmoji, Emoji(EmojiType::Cry));
    EXPECT_EQ(changes, 1);
    GamePlayManager::EmojiChangeEvent.RemoveEvent(count);
}

}  // namespace
}  // namespace game
