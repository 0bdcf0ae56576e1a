#pragma once
// A UI particle effect whose particles fly from the effect's node to a target element (coins flying
// to a coin label). No particle is drawn; what is kept is when each one leaves and lands.
//
// Contract:
// - Settings: Count (particles per burst, at least 1, default 10), Interval (seconds between two
//   particles leaving, default 0.05), TravelTime (seconds a particle flies, default 1), Target (the
//   node the particles fly to; only its place, not its presence, matters for the timing). Negative
//   or non-finite times and a count below 1 are refused (std::invalid_argument).
// - Play() starts a burst at the current scaled time: particle i (from 0) leaves at start +
//   i x Interval and lands TravelTime later. Playing again during a burst starts a new one; the
//   particles of the old one still in the air are dropped and never land.
// - Landings are seen in Update (scaled time, so a time scale of 0 holds the particles where they
//   are): in the first frame whose scaled time has reached a particle's landing (within a
//   microsecond), ArrivedCount() counts it. In the frame the first particle of a burst lands,
//   OnFirstParticleArrived() is raised once for that burst (after ArrivedCount is updated); in the
//   frame the last one lands the burst ends (IsPlaying false) and OnAllParticlesArrived() is raised.
//   Several landings in one frame are counted together, the first-arrival event coming first.
// - IsPlaying(): a burst has started and not every particle of it has landed.
// - Disabling the effect or deactivating its object stops the burst: the particles in the air never
//   land and no event is raised for them.
// - Authored fields (template files, see Authoring.h): "count", "interval", "travelTime" and
//   "target" (an object reference).
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

template <typename T>
class FieldList;

class UIParticleEffect final : public Behaviour {
public:
    std::int32_t Count() const { return _count; }
    void SetCount(std::int32_t count);
    float Interval() const { return _interval; }
    void SetInterval(float seconds);
    float TravelTime() const { return _travelTime; }
    void SetTravelTime(float seconds);
    Transform* Target() const { return _target.Get(); }
    void SetTarget(Handle<Transform> target) { _target = target; }

    void Play();
    bool IsPlaying() const { return _playing; }
    std::int32_t ArrivedCount() const { return _arrived; }

    Event<>& OnFirstParticleArrived() { return _firstArrived; }
    Event<>& OnAllParticlesArrived() { return _allArrived; }

    static void AuthoredFields(FieldList<UIParticleEffect>& fields);

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::int32_t _count = 10;
    float _interval = 0.05f;
    float _travelTime = 1;
    Handle<Transform> _target;

    bool _playing = false;
    double _start = 0;
    std::int32_t _arrived = 0;
    Event<> _firstArrived;
    Event<> _allArrived;
};

}  // namespace engine
