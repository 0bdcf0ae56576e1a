#pragma once
// The audio listener: the point from which 3D sounds are heard (see AudioSource::HeardVolume).
//
// Contract:
// - A listener is live while it is enabled on an object active in hierarchy. Each World keeps the
//   list of its live listeners (a world system, joined right before OnEnable and left right before
//   OnDisable, never by walking the scene); AudioListener::Current() is the one that became live
//   first among those still live, or nullptr (also when no World exists).
// - The listener hears from its object's world position. Nothing reaches a speaker: the heard volume
//   is state that tests observe.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    static AudioListener* Current();

protected:
    void OnListedChanged(bool listed) override;
};

}  // namespace engine
