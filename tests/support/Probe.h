#pragma once
// Test support for the engine's life-cycle tests: a behaviour that writes every hook it receives to a
// shared trace as "tag.Hook", and a fixture that owns the world and the trace.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

namespace enginetest {

class Probe;

struct Trace {
    static inline std::vector<std::string>* Target = nullptr;
    // Called after every hook is traced, so a test can act from inside any hook.
    static inline std::function<void(Probe&, std::string_view hook)> React;

    static void Note(std::string text) {
        if (Target) Target->push_back(std::move(text));
    }
};

class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string tag = "p", int order = 0) : _tag(std::move(tag)), _order(order) {}

    int ExecutionOrder() const override { return _order; }
    const std::string& Tag() const { return _tag; }

    // Frame hooks (FixedUpdate, Update, LateUpdate) are traced only while this holds.
    bool TraceFrames = true;
    int Updates = 0;

    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override { Hit("Start"); }
    void FixedUpdate() override { Frame("FixedUpdate"); }
    void Update() override {
        ++Updates;
        Frame("Update");
    }
    void LateUpdate() override { Frame("LateUpdate"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override {
        Hit(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
    }
    void OnApplicationPause(bool paused) override {
        Hit(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Hit("OnApplicationQuit"); }
    void OnLowMemory() override { Hit("OnLowMemory"); }

private:
    void Frame(std::string_view hook) {
        if (TraceFrames)
            Hit(hook);
        else if (Trace::React)
            Trace::React(*this, hook);
    }
    void Hit(std::string_view hook) {
        Trace::Note(_tag + "." + std::string(hook));
        if (Trace::React) Trace::React(*this, hook);
    }

    std::string _tag;
    int _order;
};

using Lines = std::vector<std::string>;

// Owns the one world of a test and collects the trace of every Probe.
// Behaviours that only mark objects, for lookups and find order: a Marker carries an id (and an
// interface, for lookups by interface); Other is any second type.
struct IMarked {
    virtual ~IMarked() = default;
};

class Marker : public engine::Behaviour, public IMarked {
public:
    explicit Marker(std::string id = {}) : Id(std::move(id)) {}
    std::string Id;
};

class Other : public engine::Behaviour {};

inline std::vector<std::string> Ids(const std::vector<Marker*>& found) {
    std::vector<std::string> out;
    for (Marker* m : found) out.push_back(m->Id);
    return out;
}

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Trace::Target = &trace;
        Trace::React = nullptr;
    }
    ~EngineFixture() override {
        Trace::React = nullptr;
        Trace::Target = nullptr;
    }

    // Takes the trace collected so far and starts a new one.
    Lines Take() { return std::exchange(trace, {}); }

    Lines trace;
    testsupport::TestWorld world;
};

}  // namespace enginetest
