/*
 * A routine started in Awake() drives the loading screen until it destroys its own object, running
 * beside the scene load and a second routine that asks for an app-open ad. It advances by polling
 * the start-up gate, the stored language key and the flags set by SetAge() and the ad-closed
 * event. SetLanguage() leads on to the age panel through the scheduler, and SetAge() then lets the
 * routine finish. Requests on the main-logic and user-input controls are counted in pairs here, so
 * an early exit added between the two halves must still remove its request.
 */
#include "_Game/Scripts/UI/GameLoadingManager.h"

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/GameContent.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Data/RecordSaver.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/Core/Game/Game.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {

namespace {

constexpr float FirstWait = 0.1f;
constexpr float FirstTween = 2.0f;
constexpr float SecondTween = 0.75f;
constexpr float LastTween = 1.0f;
constexpr float ReturningWait = 1.0f;
constexpr float PanelWait = 0.5f;
constexpr float InputHold = 0.5f;

// Tells an empty gate from a ready one; IeLoading() waits for an entry before it relies on
// GateIsOk().
bool GateHoldsAnEntry() {
    return !velmora::App::AppDependencyController().AppDependencyInfos.empty();
}
bool GateIsOk() {
    return velmora::App::AppDependencyController().IsOk();
}
bool HasPolicy() {
    return static_cast<bool>(AdsManager::Ins);
}
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
// Holds "user_input" for a while on the scheduler itself, which outlives every screen, so the release
// always comes.
void HoldUserInput() {
    velmora::Game::UserInputRequestControl().AddRequest();
    // Without a scheduler nothing could remove the request later, so it is removed at once and the
    // hold lasts no time.
    if (ScheduleManager* scheduler = ScheduleManager::Ins.Get())
        scheduler->ScheduleRealTime(InputHold,
                                    [] { velmora::Game::UserInputRequestControl().RemoveRequest(); });
    else
        velmora::Game::UserInputRequestControl().RemoveRequest();
}

}  // namespace

void GameLoadingManager::AuthoredFields(engine::FieldList<GameLoadingManager>& fields) {
    fields.Add("_image", &GameLoadingManager::_image)
        .Add("_countPercentText", &GameLoadingManager::_countPercentText)
        .Add("_logoObj", &GameLoadingManager::_logoObj)
        .Add("_loadingObj", &GameLoadingManager::_loadingObj)
        .Add("_languageObj", &GameLoadingManager::_languageObj)
        .Add("_ageObj", &GameLoadingManager::_ageObj)
        .Add("_tick", &GameLoadingManager::_tick)
        .Add("_slider", &GameLoadingManager::_slider)
        .Add("_ageText", &GameLoadingManager::_ageText);
}

void GameLoadingManager::SetSystemLanguage(const std::string& localeCode) {
    if (engine::LocalizationSettings::SelectLocale(localeCode))
        engine::Log::Info("Language set to: " + localeCode);
}

void GameLoadingManager::Awake() {
    // The callbacks capture a handle instead of this, so once the screen is gone the first reports
    // nothing to save and the second does nothing.
    const engine::Handle<GameLoadingManager> self(this);
    _recordId = velmora::RecordSaver::Current().Add(
        [self] {
            const GameLoadingManager* screen = self.Get();
            return screen && screen->_languageUnsaved;
        },
        [self] {
            if (GameLoadingManager* screen = self.Get()) screen->_languageUnsaved = false;
        });
    StartRoutine(IeLoading());
}

void GameLoadingManager::OnDestroy() {
    // The world may already be gone at shutdown, and the saver is then not touched. An id of -1
    // means nothing is registered.
    if (_recordId >= 0 && engine::World::Current()) velmora::RecordSaver::Current().Remove(_recordId);
    _recordId = -1;
}

void GameLoadingManager::OnEnable() {
    Ads::AppOpen::EventClosed().Add(engine::Action<>::Bind<&GameLoadingManager::OnAppOpenClosed>(this));
}

void GameLoadingManager::OnDisable() {
    // Binds the same method and object as OnEnable(), which is how the entry to remove is matched.
    Ads::AppOpen::EventClosed().Remove(engine::Action<>::Bind<&GameLoadingManager::OnAppOpenClosed>(this));
}

void GameLoadingManager::LateUpdate() {
    engine::Text* label = _countPercentText.Get();
    engine::Image* bar = _image.Get();
    if (!label || !bar) return;
    // A fill of 0.65 reads "65%".
    label->SetText(std::to_string(engine::Mathf::RoundToInt(bar->FillAmount() * 100.0f)) + "%");
}

void GameLoadingManager::OnAppOpenClosed() {
    _isAppOpenShowed = true;
}

engine::Routine GameLoadingManager::IeShowAppOpen() {
    // This wait has no time limit of its own; it ends when an ad is ready or when IeLoading()
    // stops the routine.
    co_await engine::WaitUntil([] { return Ads::AppOpen::IsAdsReady(); });
    Ads::AppOpen::Show("app_open", {}, {}, -1);
}

engine::Routine GameLoadingManager::IeLoading() {
    const engine::RoutineHandle appOpen = StartRoutine(IeShowAppOpen());
    const double started = engine::Time::RealtimeSinceStartupAsDouble();
    velmora::Game::MainLogicRequestControl().AddRequest();
    SetShown(_languageObj, false);
    SetShown(_ageObj, false);
    SetShown(_tick, false);

    if (engine::PlayerPrefs::HasKey(LanguageKey))
        SetSystemLanguage(engine::PlayerPrefs::GetString(LanguageKey, "en"));

    // Must come before the load, because the new scene replaces the current one and would take
    // this object, and the routine running on it, with it.
    engine::DontDestroyOnLoad(GetGameObject());
    engine::World::Require().LoadSceneAsync(GameContent::GameSceneIndex);
    velmora::App::StartLoadingAppOpen();
    engine::Image* bar = _image.Get();
    if (bar) bar->SetFillAmount(0.0f);
    co_await engine::WaitForSecondsRealtime(FirstWait);

    // The fill tweens share this target, so KillAll() below can find whichever one is running.
    const engine::Handle<engine::Object> barTarget =
        bar ? engine::Handle<engine::Object>(bar) : engine::Handle<engine::Object>();
    // Starts from the fill as it stands at the call, so a tween that follows or replaces another
    // goes on without a jump: one cut off at 0.4 is followed by a run from 0.4 to 1.
    auto fillTo = [this, barTarget](float to, float duration) {
        engine::Image* image = _image.Get();
        const float from = image ? image->FillAmount() : 0.0f;
        return engine::Tween::To(from, to, duration,
                                 [handle = _image](float value) {
                                     if (engine::Image* i = handle.Get()) i->SetFillAmount(value);
                                 })
            .SetUpdate(true)
            .SetTarget(barTarget);
    };
    if (bar) fillTo(FirstFill, FirstTween).OnComplete([fillTo] { fillTo(SecondFill, SecondTween); });

    co_await engine::WaitUntil(GateHoldsAnEntry);
    // The extra frame lets entries added in the same frame as the first one join before readiness
    // is asked.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil(GateIsOk);

    if (bar) {
        // The earlier tweens have to go first, or two of them would write the same fill in the
        // same frames.
        engine::Tween::KillAll(barTarget);
        fillTo(1.0f, LastTween);
    }

    // Remembers which path was taken, so the rectangle is hidden at the end only if this routine
    // asked for it.
    bool askedMrec = false;
    if (engine::PlayerPrefs::HasKey(LanguageSelectedKey)) {
        co_await engine::WaitForSecondsRealtime(ReturningWait);
    } else {
        co_await engine::WaitUntil(HasPolicy);
        askedMrec = true;
        // The wait above resumes only once Ins is set, so it is used here without a check.
        AdsManager::Ins->ShowMrec("loading");
        co_await engine::WaitForSecondsRealtime(PanelWait);
        SetShown(_logoObj, false);
        SetShown(_loadingObj, false);
        SetShown(_languageObj, true);
        // Both conditions are needed: SetLanguage() stores the key at once, while the age flag is
        // set later, from the next panel.
        co_await engine::WaitUntil(
            [this] { return engine::PlayerPrefs::HasKey(LanguageSelectedKey) && _isSelectAge; });
    }

    // The clock started at the top of the routine, so time spent on the language and age panels
    // counts too. With a minimum of 5, say, and a start at 2.0, the wait ends at 7.0 or as soon as
    // an app-open ad has closed.
    co_await engine::WaitUntil([this, started] {
        const double elapsed = engine::Time::RealtimeSinceStartupAsDouble() - started;
        return elapsed >= static_cast<double>(static_cast<std::int32_t>(AdsManager::MIN_LOADING_DURATION)) ||
               _isAppOpenShowed;
    });

    // Stopping the routine keeps an ad that becomes ready later from being shown over the game.
    velmora::MonoExtension::Stop(appOpen, engine::Handle<engine::Behaviour>(this));
    velmora::App::EndLoadingAppOpen();
    velmora::Game::MainLogicRequestControl().RemoveRequest();
    if (askedMrec)
        if (AdsManager* policy = AdsManager::Ins.Get()) policy->HideMrec();
    engine::Destroy(&GetGameObject());
}

void GameLoadingManager::SetLanguage(const std::string& language) {
    engine::PlayerPrefs::SetString(LanguageKey, language);
    engine::PlayerPrefs::SetString(LanguageSelectedKey, "Ok");
    // From here the first callback registered in Awake() reports unsaved data, until the second
    // one clears the mark.
    _languageUnsaved = true;
    GameEventLog::Add("language_chosen", {{"language", language}});
    SetSystemLanguage(engine::PlayerPrefs::GetString(LanguageKey, language));
    SetShown(_tick, true);
    // Input is held while the tick shows, before the panel changes.
    velmora::Game::UserInputRequestControl().AddRequest();
    const engine::Handle<GameLoadingManager> self(this);
    auto release = [self] {
        // Removed before the screen is looked up, because the request must go even when the screen
        // has been destroyed; only the panel change needs it alive.
        velmora::Game::UserInputRequestControl().RemoveRequest();
        if (GameLoadingManager* screen = self.Get()) screen->OpenAgePanel();
    };
    if (ScheduleManager* scheduler = ScheduleManager::Ins.Get())
        scheduler->ScheduleRealTime(PanelWait, release);
    else
        release();
}

void GameLoadingManager::OpenAgePanel() {
    SetShown(_languageObj, false);
    SetShown(_ageObj, true);
    // Fills in the label as the panel appears, so it matches the slider before the player moves
    // it.
    UpdateAge();
}

void GameLoadingManager::SetAge() {
    // This flag is what IeLoading() polls to leave its language and age wait.
    _isSelectAge = true;
    HoldUserInput();
}

void GameLoadingManager::UpdateAge() {
    engine::Text* label = _ageText.Get();
    engine::Slider* slider = _slider.Get();
    if (!label || !slider) return;
    // A slider at 17.6 reads 18, and one at 18.5 also reads 18.
    label->SetText(std::to_string(engine::Mathf::RoundToInt(slider->Value())));
}

}  // namespace game
