#pragma once
// The game's ad policy: the one place the game asks for ads. Only the interstitial request the
// running level makes stands here; the rest of the policy (banner, medium rectangle, rewarded ads,
// capping, remote values) comes with the ads facade.
//
// Rules:
// - Ins is the live policy, set at its creation (Awake); it reads as missing once it is gone.
// - INTER_DRAG_TO_MOVE_ENABLED (true by default, kept in memory only): whether starting a level asks
//   for the "drag_to_move" interstitial.
// - ShowInter(source, onComplete): during the first InterGraceSeconds (10 s) of real time since the
//   application started, or while the save record's CurrentLevel is below 0, onComplete runs at once
//   (when given) and no ad is asked for. Otherwise the request goes to ShowInterThroughFacade, which
//   gets onComplete as both its completion and its failure callback, so the caller's flow goes on
//   whether or not an ad shows.
// - TryShowInterWhenPlaying(source, onComplete): while a running level exists with its runtime data,
//   playing and not won, ShowInter("click_button_when_in_playing_mode", onComplete); otherwise
//   onComplete at once. `source` is not used.
// - ShowMrec(placement) counts a request; HideMrec() takes one back, never below 0 (no medium
//   rectangle is shown until the ads facade exists; MrecRequestCount says what is asked for).
// - ShowInterThroughFacade: until the ads facade exists every request is refused for want of an ad,
//   which runs the failure callback at once. It is the one seam a test replaces (a subclass) to hold
//   an interstitial open and complete it later.
// - A completion may arrive after its caller is gone: callers hand in delegates bound to their own
//   objects (weak), so a late completion does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    static constexpr double InterGraceSeconds = 10.0;
    static inline engine::WorldHandle<AdsManager> Ins;
    static inline engine::WorldLocal<bool> INTER_DRAG_TO_MOVE_ENABLED{true};

    void ShowInter(const std::string& source, const engine::Action<>& onComplete);
    void TryShowInterWhenPlaying(const std::string& source, const engine::Action<>& onComplete);
    void ShowMrec(const std::string& placement);
    void HideMrec();
    std::int32_t MrecRequestCount() const { return _mrecRequestCount; }

protected:
    void Awake() override;
    virtual void ShowInterThroughFacade(const std::string& source, const engine::Action<>& onComplete,
                                        const engine::Action<>& onFail);

private:
    std::int32_t _mrecRequestCount = 0;
};

}  // namespace game
