/*
 * Checks a reward widget that shows the counts of a bundle on child lines, one line for each kind
 * of reward. Enabling the widget runs OnSpawn, which with auto setup rolls the bundle's counts and
 * then shows them; Setup takes another bundle and shows its counts without rolling. A line whose
 * kind the bundle carries is switched on and filled, the others are switched off. The bundle is
 * shared, so a roll changes the counts for whoever else holds it.
 */
#include "velmora/Core/UI/UIRewardItemController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UIText.h"
#include "tests/velmora/Core/Reward/TestRewardKinds.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/Core/UI/UIRewardItemChildController.h"

namespace {

using rewardtest::Entry;
using rewardtest::Kind;
using velmora::UIRewardItemChildController;
using velmora::UIRewardItemController;

// Counts the hooks, so the tests can tell an enabling from an Obj hook.
class CountingWidget : public UIRewardItemController {
public:
    void OnSpawn() override {
        ++Spawns;
        // The base hook still runs, so counting does not change what the widget does.
        UIRewardItemController::OnSpawn();
    }
    void OnDespawn() override {
        ++Despawns;
        UIRewardItemController::OnDespawn();
    }
    int Spawns = 0;
    int Despawns = 0;
};

class UIRewardItemControllerTest : public testing::Test {
protected:
    // A set seed makes the rolls repeat from run to run, which matters where a test expects
    // several different counts.
    void SetUp() override { engine::Random::InitState(4242); }

    // A widget with one child line per kind, each with its own text and the prefix "x".
    CountingWidget& Build(std::shared_ptr<RewardGroupCountSO> bundle,
                          std::vector<std::shared_ptr<CountRewardSO>> kinds, bool autoSetup = true) {
        // The recipe copies the bundle and kinds it captures, but these are shared pointers, so
        // the widget works on the test's own bundle and the test can read the rolled counts from
        // it.
        auto recipe = engine::Template::Make("RewardWidget", [=](engine::GameObject& root) {
            auto& widget = root.AddComponent<CountingWidget>();
            std::vector<engine::Handle<UIRewardItemChildController>> children;
            for (const auto& kind : kinds) {
                auto& line = engine::GameObject::Create(kind ? kind->Name() : "none", &root);
                auto& text = line.AddComponent<engine::Text>();
                auto& child = line.AddComponent<UIRewardItemChildController>();
                child.SetBelongTo(kind);
                child.SetCountTxt(&text);
                child.SetPrefix("x");
                children.emplace_back(&child);
            }
            // Assigned inside the recipe, so that the values are in place when the new widget is
            // first enabled.
            widget.SetRewardGroupCountSo(bundle);
            widget.SetRewardItemChildControllers(children);
            widget.SetAutoSetup(autoSetup);
        });
        return *engine::Instantiate(recipe).GetComponent<CountingWidget>();
    }

    static engine::GameObject& Line(const UIRewardItemController& widget, std::size_t i) {
        // Goes through at(), so a wrong index throws instead of reading past the list.
        return widget.RewardItemChildControllers().at(i)->GetGameObject();
    }
    static std::string Shown(const UIRewardItemController& widget, std::size_t i) {
        return Line(widget, i).GetComponent<engine::Text>()->GetText();
    }

    engine::World world;
};

TEST_F(UIRewardItemControllerTest, EnablingRollsTheBundleAndShowsEachKindItCarriesHidingTheRest) {
    auto coin = Kind("coin");
    auto gem = Kind("gem");
    auto key = Kind("key");
    auto bundle = std::make_shared<RewardGroupCountSO>();
    // Coin appears twice, first with a random range of 10 to 20 and then with 99, so a line that
    // took the last match would show x99.
    bundle->RewardCountGroups = {Entry(coin, 0), Entry(key, 15), Entry(coin, 99)};
    bundle->RewardCountGroups[0].RandomRange = true;
    bundle->RewardCountGroups[0].StartCount = 10;
    bundle->RewardCountGroups[0].EndCount = 20;

    auto& widget = Build(bundle, {coin, gem, key});
    EXPECT_EQ(widget.Spawns, 1);
    EXPECT_EQ(widget.RewardGroupCountSo(), bundle);
    const std::int32_t rolled = bundle->RewardCountGroups[0].Count;
    ASSERT_GE(rolled, 10);
    ASSERT_LE(rolled, 20);
    EXPECT_TRUE(Line(widget, 0).ActiveSelf());
    EXPECT_EQ(Shown(widget, 0), "x" + std::to_string(rolled));  // the first coin entry wins
    EXPECT_FALSE(Line(widget, 1).ActiveSelf());
    // Gem is not in the bundle: its line is switched off and its text is never written.
    EXPECT_EQ(Shown(widget, 1), "");
    EXPECT_TRUE(Line(widget, 2).ActiveSelf());
    EXPECT_EQ(Shown(widget, 2), "x15");
}

TEST_F(UIRewardItemControllerTest, EveryEnablingRerollsTheSharedBundleAndShowsTheNewCounts) {
    auto coin = Kind("coin");
    auto bundle = std::make_shared<RewardGroupCountSO>();
    bundle->RewardCountGroups = {Entry(coin, 0)};
    bundle->RewardCountGroups[0].RandomRange = true;
    bundle->RewardCountGroups[0].StartCount = 1;
    bundle->RewardCountGroups[0].EndCount = 1000;
    auto& widget = Build(bundle, {coin});

    // Starts with the count from creation. Five more enablings give up to six different texts;
    // more than three are asked for, since a roll from 1 to 1000 may repeat.
    std::set<std::string> shown{Shown(widget, 0)};
    for (int i = 0; i < 5; ++i) {
        widget.GetGameObject().SetActive(false);
        widget.GetGameObject().SetActive(true);
        EXPECT_EQ(Shown(widget, 0), "x" + std::to_string(bundle->RewardCountGroups[0].Count));
        shown.insert(Shown(widget, 0));
    }
    EXPECT_GT(shown.size(), 3u);
    // One spawn at creation and one for each of the five enablings.
    EXPECT_EQ(widget.Spawns, 6);
    EXPECT_EQ(widget.Despawns, 5);
}

TEST_F(UIRewardItemControllerTest, ObjHooksSpawnAgainAfterTheEnablingOne) {
    auto coin = Kind("coin");
    auto bundle = std::make_shared<RewardGroupCountSO>();
    bundle->RewardCountGroups = {Entry(coin, 8)};
    auto& widget = Build(bundle, {coin});
    engine::GameObject& go = widget.GetGameObject();

    // Passing true also calls the hook, so OnDespawn runs twice for one disabling. Code in the
    // hooks has to bear being run twice in a row.
    velmora::Obj::Disable(&go, true);
    EXPECT_EQ(widget.Despawns, 2);  // the hook, then the disabling
    EXPECT_EQ(Shown(widget, 0), "x8");
    velmora::Obj::Enable(&go, true);
    EXPECT_EQ(widget.Spawns, 3);  // creation, the enabling, the hook
    EXPECT_EQ(Shown(widget, 0), "x8");
}

TEST_F(UIRewardItemControllerTest, WithoutAutoSetupEnablingNeitherRollsNorShows) {
    auto coin = Kind("coin");
    auto bundle = std::make_shared<RewardGroupCountSO>();
    bundle->RewardCountGroups = {Entry(coin, 8)};
    auto& widget = Build(bundle, {coin}, false);
    EXPECT_EQ(widget.Spawns, 1);
    // The entry was given 8, but Count is only filled by a roll, so without one it stays 0.
    EXPECT_EQ(bundle->RewardCountGroups[0].Count, 0);
    EXPECT_EQ(Shown(widget, 0), "");
    // Lines are neither filled nor hidden until something shows a bundle, so they keep the state
    // they were built with.
    EXPECT_TRUE(Line(widget, 0).ActiveSelf());
}

TEST_F(UIRewardItemControllerTest, SetupShowsAnotherBundleAsItStandsWithoutRolling) {
    auto coin = Kind("coin");
    auto gem = Kind("gem");
    auto first = std::make_shared<RewardGroupCountSO>();
    first->RewardCountGroups = {Entry(coin, 5), Entry(gem, 6)};
    auto& widget = Build(first, {coin, gem});
    ASSERT_TRUE(Line(widget, 1).ActiveSelf());

    auto second = std::make_shared<RewardGroupCountSO>();
    second->RewardCountGroups = {Entry(coin, 40)};
    second->RewardCountGroups[0].Count = 0;  // not rolled: shown as 0, not 40
    widget.Setup(second);
    EXPECT_EQ(widget.RewardGroupCountSo(), second);
    EXPECT_EQ(second->RewardCountGroups[0].Count, 0);
    EXPECT_TRUE(Line(widget, 0).ActiveSelf());
    EXPECT_EQ(Shown(widget, 0), "x0");
    EXPECT_FALSE(Line(widget, 1).ActiveSelf());  // gem is not in the new bundle
    EXPECT_EQ(Shown(widget, 1), "x6");           // hidden, not cleared

    widget.Setup(first);  // shown again when a bundle carries its kind
    EXPECT_TRUE(Line(widget, 1).ActiveSelf());
}

TEST_F(UIRewardItemControllerTest, WithoutABundleNothingChangesAndMissingChildrenAreSkipped) {
    auto coin = Kind("coin");
    auto gem = Kind("gem");
    auto& widget = Build(nullptr, {coin, gem});
    EXPECT_TRUE(Line(widget, 0).ActiveSelf());
    EXPECT_TRUE(Line(widget, 1).ActiveSelf());

    // The widget still holds a reference to this line, so Setup has to step over the dead one to
    // reach gem's.
    world.DestroyImmediate(Line(widget, 0));
    auto bundle = std::make_shared<RewardGroupCountSO>();
    bundle->RewardCountGroups = {Entry(gem, 3)};
    // Setup does not roll, so the bundle is rolled by hand here; otherwise the line would show x0.
    bundle->SetUp();
    widget.Setup(bundle);
    EXPECT_EQ(Shown(widget, 1), "x3");
}

TEST_F(UIRewardItemControllerTest, AChildWithoutAKindShowsAnEntryWithoutAKind) {
    auto bundle = std::make_shared<RewardGroupCountSO>();
    bundle->RewardCountGroups = {Entry(Kind("coin"), 1), Entry(nullptr, 2)};
    // The single child has no kind. Null matches only the entry with a null kind, so the coin
    // entry is passed over and the line shows 2, not 1.
    auto& widget = Build(bundle, {nullptr});
    EXPECT_EQ(Shown(widget, 0), "x2");
}

}  // namespace
