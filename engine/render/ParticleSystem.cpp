/*
 * Play, Stop and Clear only write timestamps, and IsEmitting and IsPlaying compare these with the
 * clock when asked. EmissionEnd folds start, duration, looping and stop time into the one instant
 * both queries use. The public calls reach the Self methods through ForEach, while enabling and
 * disabling act on this system alone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

void ParticleSystem::AuthoredFields(FieldList<ParticleSystem>& fields) {
    fields.Add("duration", &ParticleSystem::SetDuration)
        .Add("looping", &ParticleSystem::SetLooping)
        .Add("startLifetime", &ParticleSystem::SetStartLifetime)
        .Add("playOnAwake", &ParticleSystem::SetPlayOnAwake);
}

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

float CheckedSeconds(float seconds, const char* what) {
    if (!(std::isfinite(seconds) && seconds >= 0))
        throw std::invalid_argument(std::string("A particle system's ") + what +
                                    " must be a finite time of at least 0.");
    return seconds;
}
}  // namespace

void ParticleSystem::SetDuration(float seconds) {
    // The check throws before the assignment, so a refused value leaves the old one in place.
    _duration = CheckedSeconds(seconds, "duration");
}

void ParticleSystem::SetStartLifetime(float seconds) {
    _startLifetime = CheckedSeconds(seconds, "start lifetime");
}

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Snapshot of handles: a call may not change the tree, but handles keep this safe if it does.
    std::vector<Handle<ParticleSystem>> systems;
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) systems.emplace_back(p);
    for (auto& h : systems)
        if (ParticleSystem* p = h.Get()) f(*p);
}

double ParticleSystem::EmissionEnd() const {
    if (!_started) return -kNever;
    const double natural = _looping ? kNever : _start + _duration;
    // Started at 10 with duration 5, emission ends at 15, or at 12 if stopped then. A looping
    // system has no end until it is stopped.
    return _stoppedAt >= 0 ? std::min(_stoppedAt, natural) : natural;
}

bool ParticleSystem::IsEmitting() const {
    return _started && Time::TimeAsDouble() < EmissionEnd();
}

bool ParticleSystem::IsPlaying() const {
    if (!_started) return false;
    if (IsEmitting()) return true;
    const double end = EmissionEnd();
    // With emission over at 15 and a lifetime of 5, the system plays until 20; a clear at 16 ends
    // that at once. The comparison is strict because stop-and-clear gives both times the same
    // value, which must read as nothing left.
    return end > _clearedAt && Time::TimeAsDouble() < end + _startLifetime;
}

void ParticleSystem::PlaySelf() {
    // A repeated Play must not move _start, or it would prolong the current emission.
    if (IsEmitting()) return;
    _started = true;
    _start = Time::TimeAsDouble();
    // A stop time left from an earlier run would cap the new one in EmissionEnd.
    _stoppedAt = -1;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    const double now = Time::TimeAsDouble();
    // Once emission has ended its end time stays put, so a late Stop doesn't lengthen the
    // particles' life.
    if (IsEmitting()) _stoppedAt = now;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _clearedAt = now;
}

void ParticleSystem::ClearSelf() {
    _clearedAt = Time::TimeAsDouble();
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
