#pragma once
// The flag that the user's consent has been gathered.
//
// Contract:
// - State: IsDone and ConsentGatheredEvent are doors to a world system of the current World
//   (engine/scene/World.h): every World starts without consent and nothing is stored. Needs a live
//   World. Main thread only.
// - SetDone(): the first call in a World sets the flag, then raises ConsentGatheredEvent; later
//   calls do nothing. Only the ad-mediation adapter calls it, when its SDK reports its
//   initialisation; the mobile-ads adapter waits for the flag before it starts its SDK.
// - The component itself does nothing; it only gives the flag its place in the scene.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace velmora {

class GoogleConsentInfomation : public engine::Behaviour {
public:
    static bool IsDone();
    static void SetDone();
    static engine::Event<>& ConsentGatheredEvent();
};

}  // namespace velmora
