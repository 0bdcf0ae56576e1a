/*
 * Static accessors over the current World's Clock, with no state of their own. Getters take the
 * clock through a helper that yields null when no world exists, then fall back to a constant.
 * Setters check their argument first and then call World::Require, which throws when there is no
 * world.
 */
#include "engine/scene/Time.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
const Clock* Read() {
    World* w = World::Current();
    return w ? &w->GetClock() : nullptr;
}
}  // namespace

float Time::GetTime() {
    return static_cast<float>(TimeAsDouble());
}
double Time::TimeAsDouble() {
    const Clock* c = Read();
    if (!c) return 0;
    return c->InFixedStep ? c->FixedTime : c->Time;
}
float Time::DeltaTime() {
    const Clock* c = Read();
    if (!c) return 0;
    // World::Step sets InFixedStep only around FixedUpdate and the Physics and Contacts hooks; the
    // other phases read the frame's delta.
    return c->InFixedStep ? c->FixedDeltaTime : static_cast<float>(c->DeltaTime);
}
float Time::UnscaledTime() {
    return static_cast<float>(UnscaledTimeAsDouble());
}
double Time::UnscaledTimeAsDouble() {
    const Clock* c = Read();
    return c ? c->UnscaledTime : 0;
}
float Time::UnscaledDeltaTime() {
    const Clock* c = Read();
    return c ? static_cast<float>(c->UnscaledDeltaTime) : 0;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(RealtimeSinceStartupAsDouble());
}
double Time::RealtimeSinceStartupAsDouble() {
    const Clock* c = Read();
    return c ? c->RealtimeSinceStartup : 0;
}
float Time::FixedTime() {
    const Clock* c = Read();
    return c ? static_cast<float>(c->FixedTime) : 0;
}
float Time::FixedDeltaTime() {
    const Clock* c = Read();
    return c ? c->FixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, is refused too; infinity
    // needs its own test.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Error("Time::SetFixedDeltaTime refused a step that is not a positive number.");
        return;
    }
    World::Require().GetClock().FixedDeltaTime = seconds;
}
float Time::MaximumDeltaTime() {
    const Clock* c = Read();
    return c ? c->MaximumDeltaTime : 1.0f / 3.0f;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // Infinity passes: World::Step takes the smaller of this and the real delta, so it lifts the
    // cap.
    if (!(seconds > 0)) {
        Log::Error("Time::SetMaximumDeltaTime refused a value that is not a positive number.");
        return;
    }
    World::Require().GetClock().MaximumDeltaTime = seconds;
}
float Time::TimeScale() {
    const Clock* c = Read();
    return c ? c->TimeScale : 1;
}
void Time::SetTimeScale(float scale) {
    // Zero is accepted and pauses scaled time: DeltaTime becomes 0 while the unscaled times go on.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Error("Time scale must be a finite number of 0 or more; the request was refused.");
        return;
    }
    World::Require().GetClock().TimeScale = scale;
}
std::int64_t Time::FrameCount() {
    const Clock* c = Read();
    return c ? c->FrameCount : 0;
}

}  // namespace engine
