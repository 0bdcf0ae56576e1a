#pragma once
// Particle systems: emission and life kept as timing state on scaled time; no particles are drawn.
//
// Contract:
// - Settings: Duration (seconds, default 5), Looping (default true), StartLifetime (seconds a
//   particle lives, default 5), PlayOnAwake (default true). Negative or non-finite times are refused
//   (std::invalid_argument).
// - Play(withChildren = true) starts emitting at the current scaled time unless the system is
//   emitting already; a system that is not looping emits for Duration seconds. Emitting particles
//   keep the system playing until StartLifetime seconds after emission ends.
// - IsEmitting: emission started and not stopped, and (looping, or less than Duration seconds have
//   passed). IsPlaying: emitting, or particles still alive. Both are read from the clock when asked,
//   so a system costs nothing per frame and stands still while the time scale is 0.
// - Stop(withChildren = true, behavior): StopEmitting ends emission now (particles live out their
//   lifetime); StopEmittingAndClear also removes them (IsPlaying false at once).
//   Clear(withChildren = true) removes the living particles, and ends playing once emission is over.
// - withChildren reaches every particle system on the object's descendants (inactive ones included).
// - Authored fields (template files, see Authoring.h): "duration", "looping", "startLifetime",
//   "playOnAwake", set through the setters above.
// - With PlayOnAwake the system plays (without children) each time it is enabled; disabling it, or
//   deactivating its object, stops and clears it.
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class FieldList;

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Behaviour {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    static void AuthoredFields(FieldList<ParticleSystem>& fields);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    bool IsEmitting() const;
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename F>
    void ForEach(bool withChildren, F&& f);
    // When emission ends (or ended): the start plus Duration, or the stop time.
    double EmissionEnd() const;
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();

    float _duration = 5;
    bool _looping = true;
    float _startLifetime = 5;
    bool _playOnAwake = true;

    bool _started = false;  // Play has run and emission has not been stopped yet
    double _start = 0;
    double _stoppedAt = -1;  // when emission was stopped (< 0: not stopped)
    double _clearedAt = -1;  // particles emitted before this are gone
};

}  // namespace engine
