#pragma once
// The loading screen of scene 0: it opens the game scene behind itself, fills a bar with its
// percentage, re-applies the stored language, asks a first-time player for a language and an age,
// waits for an app-open ad or the minimum time, then removes itself and releases the "main_logic" gate.
//
// Rules:
// - IeLoading starts at creation (Awake) and runs on unscaled real time:
//   1. starts IeShowAppOpen (handle kept), notes RealtimeSinceStartup, adds a "main_logic" request,
//      hides the language panel, the age panel and the tick;
//   2. with a stored "language", SetSystemLanguage(that code) (default "en");
//   3. keeps its object across scene loads, loads scene GameSceneIndex asynchronously (replacing the
//      current one), App::StartLoadingAppOpen(), fill 0; waits 0.1 s;
//   4. tweens the fill to 0.65 in 2 s, then on to 0.85 in 0.75 s (unscaled, default ease);
//   5. waits until the start-up gate holds an entry, one frame, then until the gate is ready;
//   6. kills the bar's tweens and tweens the fill to 1 in 1 s;
//   7. a returning player ("language_selected" stored) waits 1 s and goes to 10;
//   8. a first-time player waits for AdsManager::Ins, asks it for the medium rectangle ("loading"),
//      waits 0.5 s, hides the logo and the bar group and shows the language panel;
//   9. waits until "language_selected" is stored and an age was confirmed;
//  10. waits until AdsManager::MIN_LOADING_DURATION (read every frame) whole seconds have passed since
//      step 1 (elapsed >= value), or an app-open ad closed;
//  11. stops the app-open routine, App::EndLoadingAppOpen(), removes the "main_logic" request, hides
//      the medium rectangle when step 8 asked for it, and destroys its own object.
// - IeShowAppOpen: waits until an app-open ad is ready, then asks for it once ("app_open", capping -1).
// - The label reads "{0}%" of fill x 100 rounded half to even, every frame (LateUpdate, after the
//   tweens of the frame), so it follows the bar.
// - SetLanguage(code): stores "language" and "language_selected" = "Ok" (unprefixed, no flush), reads
//   "language" back and applies it, shows the tick, adds a "user_input" request; 0.5 s of real time
//   later, on the scheduler itself (so a screen destroyed first cannot leave input blocked), the
//   request is removed, and, when the screen is still there, the language panel hides, the age panel
//   shows and UpdateAge() runs. The age is never stored. The two keys reach disk with the records at
//   the end of the frame (velmora/Core/Data/RecordSaver.h), and the choice goes to the game's event
//   log as "language_chosen" {"language": code}.
// - SetAge(): marks the age confirmed and holds "user_input" for 0.5 s of real time, on the scheduler.
// - UpdateAge(): the age label reads the slider's value rounded half to even.
// - OnAppOpenClosed(): marks the app-open ad closed; listened to on Ads::AppOpen::EventClosed while
//   enabled.
// - SetSystemLanguage(code): selects the locale with that exact code; logs "Language set to: " + code
//   when it exists, the engine's "Locale ... not found" error when none does (nothing changes).
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
template <typename T>
class FieldList;
}  // namespace engine

namespace game {

class GameLoadingManager : public engine::Behaviour {
public:
    static constexpr const char* LanguageKey = "language";
    static constexpr const char* LanguageSelectedKey = "language_selected";
    static constexpr float FirstFill = 0.65f;
    static constexpr float SecondFill = 0.85f;

    static void AuthoredFields(engine::FieldList<GameLoadingManager>& fields);
    static void SetSystemLanguage(const std::string& localeCode);

    void SetLanguage(const std::string& language);
    void SetAge();
    void UpdateAge();
    void OnAppOpenClosed();

    bool IsSelectAge() const { return _isSelectAge; }
    bool IsAppOpenShowed() const { return _isAppOpenShowed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine IeLoading();
    static engine::Routine IeShowAppOpen();
    void OpenAgePanel();

    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Text> _countPercentText;
    engine::Handle<engine::GameObject> _logoObj;
    engine::Handle<engine::GameObject> _loadingObj;
    engine::Handle<engine::GameObject> _languageObj;
    engine::Handle<engine::GameObject> _ageObj;
    engine::Handle<engine::GameObject> _tick;
    bool _isSelectAge = false;
    engine::Handle<engine::Slider> _slider;
    engine::Handle<engine::Text> _ageText;
    bool _isAppOpenShowed = false;
    bool _languageUnsaved = false;
    int _recordId = -1;
};

}  // namespace game
