/*
 * Runs the loading screen from boot until it is gone, covering the bar, the start-up gate and
 * minimum time, the app-open ad, the language and age steps of a first start, and the choice of
 * locale. BootLoading starts both scenes, and a test then steers the run through `_gateOpen`,
 * MIN_LOADING_DURATION, stored prefs or bound test ads. Parts of the screen are looked up by path
 * while frames are stepped. Prefs that shape the start are stored before the boot, whereas the
 * minimum is replaced once AdsManager exists.
 */
#include "_Game/Scripts/UI/GameLoadingManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GameContent.h"
#include "_Game/Scripts/UI/ButtonSelectLanguageController.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAds.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Game/Game.h"
#include "velmora/Core/UI/ButtonController.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {
namespace {

using testsupport::TestFullScreenAds;
using testsupport::TestStayingAds;

constexpr double Frame = 0.05;

class GameLoadingManagerTest : public gametest::GameTest {
protected:
    // Both scenes registered, the loading screen first, as the program runs them; the start-up gate
    // gets one required entry of the test's own, open when `_gateOpen` holds.
    testsupport::TestWorld& BootLoading(bool gateOpen = true) {
        _gateOpen = gateOpen;
        // Frees the old world before the next one is built. Assigning the new pointer directly
        // would construct the second world while the first still lived, which matters to the test
        // that boots twice in a loop.
        _world.reset();
        _world = std::make_unique<testsupport::TestWorld>();
        velmora::DateTimeExtensions::SetOffline(true);
        _world->RegisterScene(GameContent::LoadingSceneIndex, "Loading", &GameContent::BuildLoadingScene);
        _world->RegisterScene(GameContent::GameSceneIndex, "Game", &GameContent::BuildGameScene);
        _world->Boot(GameContent::LoadingSceneIndex);
        // The function reads `_gateOpen` each time it is called, so a test can boot with the gate
        // shut and open it later just by setting the flag.
        velmora::App::AppDependencyController().AddAppdependency(
            velmora::AppDependencyInfo("test", true, 0.0f, engine::Func<bool>([this] { return _gateOpen; })));
        return *_world;
    }
    // Looked up anew on each call and null once the screen is destroyed, which is what
    // RunUntilGone waits for.
    static GameLoadingManager* Screen() { return engine::FindObjectOfType<GameLoadingManager>(true); }
    // Walks the path one child at a time, so "Language/German" finds Language first and German
    // within it. A missing child ends the walk and throws with the whole path. The loading screen
    // itself must still exist, since its pointer is used unchecked.
    static engine::GameObject& Part(const std::string& path) {
        engine::GameObject* found = &Screen()->GetGameObject();
        for (std::size_t start = 0; found && start <= path.size();) {
            // The last name has no slash after it, so find() gives npos and min() cuts that to the
            // path's length. For "Loading/Bar" the ends are 7 and 11; start then becomes 12, past
            // the length, and the loop stops.
            const std::size_t end = std::min(path.find('/', start), path.size());
            found = found->FindChild(path.substr(start, end - start));
            start = end + 1;
        }
        if (!found) throw std::runtime_error("no part " + path);
        return *found;
    }
    static float Fill() { return Part("Loading/Bar").GetComponent<engine::Image>()->FillAmount(); }
    static std::string Label() { return Part("Loading/Percent").GetComponent<engine::Text>()->GetText(); }
    static bool MainLogicHeld() { return velmora::Game::MainLogicRequestControl().IsHasRequest(); }
    static double Now() { return engine::Time::RealtimeSinceStartupAsDouble(); }
    // The real time at which the loading screen is gone.
    double RunUntilGone(double timeout = 30) {
        // A timeout is recorded as a failure but does not stop the test, so the time returned is
        // then merely the time at which waiting ended.
        EXPECT_TRUE(_world->RunUntil([] { return Screen() == nullptr; }, timeout, Frame));
        return Now();
    }
    // Frames of Frame seconds up to the real time `at`.
    void StepFramesTo(double at) {
        while (Now() < at - 1e-6) _world->StepFrames(1, Frame);
    }
    // Stores the same key and value as a tap on a language does, so the next boot takes the player
    // for a returning one. Call it before BootLoading.
    static void Returning() { engine::PlayerPrefs::SetString("language_selected", "Ok"); }

    bool _gateOpen = true;
};

TEST_F(GameLoadingManagerTest, TheBarFillsInTwoTweensAfterItsFirstWaitAndTheLabelFollows) {
    auto& world = BootLoading(false);
    EXPECT_EQ(Fill(), 0.0f);
    // The gate is shut throughout, so these readings come from the two tweens alone: 0.65 after
    // the first and 0.85 after the second.
    StepFramesTo(2.1);
    EXPECT_NEAR(Fill(), 0.65f, 1e-4f);
    EXPECT_EQ(Label(), "65%");
    StepFramesTo(2.85);
    EXPECT_NEAR(Fill(), 0.85f, 1e-4f);
    EXPECT_EQ(Label(), "85%");
    // The label rounds halves to the even whole number.
    for (auto [fill, text] : {std::pair{0.125f, "12%"}, {0.375f, "38%"}}) {
        // Both fills are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
        // goes up to 38. Rounding halves up would show 13% for the first.
        Part("Loading/Bar").GetComponent<engine::Image>()->SetFillAmount(fill);
        // The label takes up the new fill when a frame runs, so it is read only after one.
        world.StepFrames(1, Frame);
        EXPECT_EQ(Label(), text);
    }
}

TEST_F(GameLoadingManagerTest, AReturningPlayerLeavesAtTheLaterOfTheGatePlusOneSecondAndTheMinimumTime) {
    // One gate time for each side of the maximum. A gate at 1 s gives max(2, 4) = 4, where the
    // minimum decides; a gate at 5 s gives max(6, 4) = 6, where the gate decides.
    for (double gateAt : {1.0, 5.0}) {
        SCOPED_TRACE(gateAt);
        Returning();
        auto& world = BootLoading(false);
        EXPECT_TRUE(MainLogicHeld());
        world.StepTo(gateAt);
        _gateOpen = true;
        const double gone = RunUntilGone();
        // Waits end on frame boundaries, so the time may be off by up to 2.5 frames, or 0.125 s.
        EXPECT_NEAR(gone, std::max(gateAt + 1.0, 4.0), 2.5 * Frame);
        EXPECT_FALSE(MainLogicHeld()) << "released as the screen goes";
        EXPECT_FALSE(velmora::App::IsAppOpenLoading());
        // The bar had reached 1 one second after the gate opened.
    }
}

TEST_F(GameLoadingManagerTest, ARemoteMinimumOfZeroEndsTheWaitOnceTheEarlierStepsAreDone) {
    Returning();
    auto& world = BootLoading(false);
    world.RunUntil([] { return static_cast<bool>(AdsManager::Ins); }, 5, Frame);
    AdsManager::MIN_LOADING_DURATION = 0;
    world.StepTo(1.5);
    _gateOpen = true;
    // The gate opened at 1.5 s, and the second that follows it still counts, hence 2.5. Under the
    // usual minimum the screen would have stayed until 4 s.
    EXPECT_NEAR(RunUntilGone(), 2.5, 2.5 * Frame);
}

TEST_F(GameLoadingManagerTest, AHugeRemoteMinimumKeepsTheScreenUntilAnAppOpenAdCloses) {
    Returning();
    auto& world = BootLoading();
    world.RunUntil([] { return static_cast<bool>(AdsManager::Ins); }, 5, Frame);
    AdsManager::MIN_LOADING_DURATION = 1000000;
    // The gate is open from the start here, so after a minute only the minimum can still be
    // holding the screen.
    world.StepTo(60);
    ASSERT_NE(Screen(), nullptr) << "kept as specified: the minimum is the operator's";
    EXPECT_TRUE(MainLogicHeld());
    // Bound only now, so the first 60 s run without this ad. The wait has to keep asking, and two
    // frames are enough for it to notice the ad and show it.
    auto appOpen = TestFullScreenAds::Bind(TestFullScreenAds::Format::AppOpen);
    world.StepFrames(2, Frame);
    ASSERT_EQ(appOpen->ShowCalls, 1) << "asked for once it is ready";
    EXPECT_EQ(Ads::AppOpen::PlaceMent(), "app_open");
    world.StepTo(70);
    EXPECT_NE(Screen(), nullptr);
    appOpen->Close();
    // Taken before any further frame, so the check below measures from the close itself: the
    // screen must go within 1.5 frames, or 0.075 s.
    const double closed = Now();
    EXPECT_NEAR(RunUntilGone(), closed, 1.5 * Frame);
    EXPECT_FALSE(MainLogicHeld());
    EXPECT_EQ(appOpen->ShowCalls, 1) << "no second attempt";
}

TEST_F(GameLoadingManagerTest, AFirstStartAsksForLanguageAndAgeAndHoldsTheMediumRectangleOnce) {
    auto& world = BootLoading();
    auto mrec = TestStayingAds::Bind(TestStayingAds::Format::Mrec);
    ASSERT_TRUE(world.RunUntil([] { return Part("Language").ActiveSelf(); }, 10, Frame));
    // The rectangle is shown once and shared by the language and age steps. HideCalls is still 0
    // after the age is confirmed and becomes 1 only when the screen goes.
    EXPECT_EQ(mrec->ShowCalls, 1);
    EXPECT_EQ(Ads::Mrec::Placement(), "loading");
    EXPECT_FALSE(Part("Loading").ActiveSelf());
    EXPECT_FALSE(Part("Logo").ActiveSelf());
    EXPECT_FALSE(Part("Language/Tick").ActiveSelf());

    auto& german = Part("Language/German");
    EXPECT_FALSE(Part("Language/German/Active").ActiveSelf());
    // Calls the handler directly, without a touch or a hit test. Real taps on the layout are
    // covered by ATapLandsOnTheButtonTheLayoutPutsUnderIt.
    german.GetComponent<ButtonController>()->OnPointerClick({});
    EXPECT_TRUE(Part("Language/German/Active").ActiveSelf());
    EXPECT_FALSE(Part("Language/German/InActive").ActiveSelf());
    EXPECT_FALSE(Part("Language/English/Active").ActiveSelf()) << "the other buttons keep their looks";
    EXPECT_TRUE(Part("Language/Tick").ActiveSelf());
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->Code, "de");
    // Stored under their own names, with no data-store prefix.
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "de");
    EXPECT_EQ(engine::PlayerPrefs::GetString("language_selected"), "Ok");
    // The tap holds back user input while the language step gives way to the age step; the request
    // is gone half a second later.
    EXPECT_TRUE(velmora::Game::UserInputRequestControl().IsHasRequest());
    world.StepFrames(1, Frame);
    {
        // Parses the file itself, because PlayerPrefs could answer from memory and would not prove
        // that the values were written.
        const auto disk = nlohmann::json::parse(testsupport::ReadText(_folder.Path() / "prefs.json"));
        EXPECT_EQ(disk["values"]["language"]["string"], "de") << "on disk by the end of the frame";
        EXPECT_EQ(disk["values"]["language_selected"]["string"], "Ok");
    }

    world.Simulate(0.5, Frame);
    EXPECT_FALSE(velmora::Game::UserInputRequestControl().IsHasRequest());
    EXPECT_FALSE(Part("Language").ActiveSelf());
    ASSERT_TRUE(Part("Age").ActiveSelf());
    EXPECT_EQ(Part("Age/AgeLabel").GetComponent<engine::Text>()->GetText(), "18");
    Part("Age/Slider").GetComponent<engine::Slider>()->SetValue(24.5f);
    EXPECT_EQ(Part("Age/AgeLabel").GetComponent<engine::Text>()->GetText(), "24") << "half to even";

    std::string before, after;
    // Compares the whole text of the prefs around the tap, so a stored age would show up under
    // whatever key it was written.
    engine::PlayerPrefs::Text(before);
    Part("Age/Confirm").GetComponent<ButtonController>()->OnPointerClick({});
    engine::PlayerPrefs::Text(after);
    EXPECT_EQ(before, after) << "the age is never stored";
    EXPECT_TRUE(Screen()->IsSelectAge());
    EXPECT_TRUE(MainLogicHeld());
    EXPECT_EQ(mrec->HideCalls, 0);
    RunUntilGone();
    EXPECT_EQ(mrec->ShowCalls, 1);
    EXPECT_EQ(mrec->HideCalls, 1);
    EXPECT_FALSE(MainLogicHeld());
    // Runs past the half second for which a tap may hold input, to see that confirming the age
    // leaves no request behind.
    world.Simulate(0.6, Frame);
    EXPECT_FALSE(velmora::Game::UserInputRequestControl().IsHasRequest());
}

TEST_F(GameLoadingManagerTest, TheInputGateComesBackAfterALanguageTapEvenWhenTheScreenIsDestroyedFirst) {
    auto& world = BootLoading();
    ASSERT_TRUE(world.RunUntil([] { return Part("Language").ActiveSelf(); }, 10, Frame));
    Part("Language/French").GetComponent<ButtonSelectLanguageController>()->ButtonTrigger();
    ASSERT_TRUE(velmora::Game::UserInputRequestControl().IsHasRequest());
    // Destroyed with no frame in between, so the request is still held when the screen goes. Its
    // release must not depend on the screen, or input would stay blocked in the scene that
    // follows.
    engine::Destroy(&Screen()->GetGameObject());
    world.Simulate(0.6, Frame);
    EXPECT_FALSE(velmora::Game::UserInputRequestControl().IsHasRequest());
}

// Taps go where the authored layout puts the buttons: a tap lands on the button laid out under it, and
// not on one the layout has moved away.
TEST_F(GameLoadingManagerTest, ATapLandsOnTheButtonTheLayoutPutsUnderIt) {
    auto& world = BootLoading();
    ASSERT_TRUE(world.RunUntil([] { return Part("Language").ActiveSelf(); }, 10, Frame));
    world.StepFrames(1, Frame);
    // Press and release fall in separate frames, so the input code sees each of them; on return
    // the release has been handled too.
    auto tap = [&](engine::Vector2 at) {
        engine::TouchFeed::Begin(0, at);
        world.StepFrames(1, Frame);
        engine::TouchFeed::End(0);
        world.StepFrames(1, Frame);
    };
    // Both centres are read before the German button is moved, so the first tap aims at the place
    // it has left.
    const engine::Vector2 german =
        Part("Language/German").GetComponent<engine::Image>()->ScreenRect().Center();
    const engine::Vector2 english =
        Part("Language/English").GetComponent<engine::Image>()->ScreenRect().Center();
    // With both buttons at the same height, the taps below might not tell one from the other.
    EXPECT_NE(german.y, english.y);
    // The German button moved away from where it was laid out: a tap there finds nothing.
    Part("Language/German").GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -800});
    tap(german);
    // The key is stored by a tap on a language, so its absence shows that no language button took
    // this one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("language"));
    tap(english);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "en");
    EXPECT_TRUE(Part("Language/English/Active").ActiveSelf());
    EXPECT_FALSE(Part("Language/German/Active").ActiveSelf());
}

TEST_F(GameLoadingManagerTest, SetSystemLanguageSelectsAnExactCodeAndLogsEitherWay) {
    BootLoading();
    // Starts after the boot, so the two entries counted below come from the two calls alone.
    engine::LogCapture capture;
    GameLoadingManager::SetSystemLanguage("vi");
    // Codes are matched with case, so "VI" is not found: it logs an error and leaves "vi"
    // selected.
    GameLoadingManager::SetSystemLanguage("VI");
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->Code, "vi");
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].Text, "Language set to: vi");
    EXPECT_EQ(capture.Entries()[1].Kind, engine::LogKind::Error);
    EXPECT_EQ(capture.Entries()[1].Text, "Locale VI not found. Please check your Localization Settings.");
}

TEST_F(GameLoadingManagerTest, AStoredLanguageIsAppliedAtStart) {
    Returning();
    // Stored before the boot, since the language is read while the screen starts up.
    engine::PlayerPrefs::SetString("language", "fr");
    BootLoading();
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->Code, "fr");
}

}  // namespace
}  // namespace game
