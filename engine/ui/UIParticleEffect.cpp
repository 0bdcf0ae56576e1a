/*
 * Times the arrival of a burst of particles and raises events for the first and the last, drawing
 * nothing itself. Play records the start, and Update derives the number landed from the elapsed
 * time, so a long frame can land several at once.
 */
#include "engine/ui/UIParticleEffect.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/Authoring.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
constexpr double Tolerance = 1e-6;

float CheckedSeconds(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument(std::string("UIParticleEffect: ") + what +
                                    " must be a finite time of 0 or more.");
    return seconds;
}
}  // namespace

void UIParticleEffect::AuthoredFields(FieldList<UIParticleEffect>& fields) {
    fields.Add("count", &UIParticleEffect::SetCount)
        .Add("interval", &UIParticleEffect::SetInterval)
        .Add("travelTime", &UIParticleEffect::SetTravelTime)
        .Add("target", &UIParticleEffect::_target);
}

void UIParticleEffect::SetCount(std::int32_t count) {
    if (count < 1) throw std::invalid_argument("UIParticleEffect: the count must be at least 1.");
    _count = count;
}

void UIParticleEffect::SetInterval(float seconds) {
    _interval = CheckedSeconds(seconds, "the interval");
}

void UIParticleEffect::SetTravelTime(float seconds) {
    _travelTime = CheckedSeconds(seconds, "the travel time");
}

void UIParticleEffect::Play() {
    _playing = true;
    _start = Time::TimeAsDouble();
    _arrived = 0;
}

void UIParticleEffect::Update() {
    if (!_playing) return;
    // The tolerance keeps rounding from delaying a landing that is due now.
    const double flown = Time::TimeAsDouble() - _start - _travelTime + Tolerance;
    if (flown < 0) return;
    std::int32_t landed = _count;
    if (_interval > 0) {
        // With travel time 1 and interval 0.1, 1.25 seconds after Play gives floor(2.5) + 1 = 3
        // landed. The comparison is made as a double, so a huge quotient is never cast to an
        // integer.
        const double next = std::floor(flown / _interval) + 1;
        if (next < _count) landed = static_cast<std::int32_t>(next);
    }
    if (landed <= _arrived) return;
    const bool first = _arrived == 0;
    _arrived = landed;
    if (_arrived >= _count) _playing = false;
    if (first) _firstArrived.Invoke();
    // Checked again because a first-arrival handler may call Play, which resets the count.
    if (!_playing && _arrived >= _count) _allArrived.Invoke();
}

void UIParticleEffect::OnDisable() {
    // Ends the burst for good; enabling again does not resume it without a new Play.
    _playing = false;
}

}  // namespace engine
