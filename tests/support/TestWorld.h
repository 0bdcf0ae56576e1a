#pragma once
// The shared test world: a fresh engine World with hand-stepped time.
//
// Contract:
// - StepFrames(n, dt) runs n frames of dt seconds of real time each.
// - Simulate(seconds, dt) runs round(seconds / dt) frames of dt, so Simulate(1.5, 0.1) is exactly
//   fifteen frames whatever the rounding of 1.5 / 0.1; at least one frame when seconds > 0.
// - RunUntil(done, timeout, dt) tests done before every frame and steps until it holds; true when it
//   held within timeout seconds of stepped real time, false (having run the whole timeout) when not.
// - StepTo(unscaledTime) runs one frame whose real delta is what the unscaled clock lacks to read
//   unscaledTime, so a test can land on a table of instants; nothing when the clock reads that time
//   or later. The landing is exact for instants the clock holds without rounding (0.25, 10.5...).
// - Nothing sleeps: the clock is the one World::Step drives.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/World.h"

namespace testsupport {

class TestWorld : public engine::World {
public:
    static constexpr double DefaultDelta = 1.0 / 60;

    void StepFrames(std::int64_t frames, double dt = DefaultDelta) {
        for (std::int64_t i = 0; i < frames; ++i) Step(dt);
    }

    void Simulate(double seconds, double dt = DefaultDelta) {
        if (seconds <= 0) return;
        std::int64_t frames = std::llround(seconds / dt);
        StepFrames(frames < 1 ? 1 : frames, dt);
    }

    bool RunUntil(const std::function<bool()>& done, double timeout, double dt = DefaultDelta) {
        std::int64_t frames = std::llround(timeout / dt);
        for (std::int64_t i = 0; i < frames; ++i) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }

    void StepTo(double unscaledTime) {
        const double now = GetClock().UnscaledTime;
        if (unscaledTime > now) Step(unscaledTime - now);
    }
};

// A test's World that the test may replace: Fresh() ends the current World first (two Worlds never
// live at once) and makes a new one, whose services, clock and statics start afresh; Drop() ends it.
class ReplaceableWorld {
public:
    TestWorld& W() { return *_world; }
    TestWorld& Fresh() {
        Drop();
        _world = std::make_unique<TestWorld>();
        return *_world;
    }
    void Drop() { _world.reset(); }

private:
    std::unique_ptr<TestWorld> _world = std::make_unique<TestWorld>();
};

}  // namespace testsupport
