// UI benchmarks: a frame with a finger dragged across a canvas of buttons, and Camera::Main(), in
// scenes of 800 and 8,000 objects (a few dozen of them UI elements). Neither may grow with the scene:
// the figures at both sizes should sit together, beside the floors (an empty world's frame, and the
// same scene stepped with no finger down). The laid-out frame adds the rect layout's pass.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

namespace {

constexpr double Frame = 1.0 / 60;
constexpr int Buttons = 32;
constexpr int Images = 16;

// A scene of `objects` objects in all: one camera, a canvas with a grid of buttons over images across
// 800 x 800 pixels, and plain objects in chains ten deep.
struct UiScene {
    engine::World world;

    explicit UiScene(std::int64_t objects) {
        engine::GameObject& camera = engine::GameObject::Create("camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        engine::GameObject& canvas = engine::GameObject::Create("canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < Images; ++i) {
            auto& image = engine::GameObject::Create("backdrop", &canvas).AddComponent<engine::Image>();
            image.SetScreenRect(engine::Rect(0, 50.0f * static_cast<float>(i), 800, 50));
        }
        for (int i = 0; i < Buttons; ++i) {
            auto& button = engine::GameObject::Create("button", &canvas).AddComponent<engine::Button>();
            button.SetScreenRect(engine::Rect(200.0f * static_cast<float>(i % 4),
                                              100.0f * static_cast<float>(i / 4), 200, 100));
        }
        const std::int64_t plain = objects - 2 - Images - Buttons;
        engine::GameObject* parent = nullptr;
        for (std::int64_t i = 0; i < plain; ++i)
            parent = &engine::GameObject::Create("plain", i % 10 == 0 ? nullptr : parent);
        world.Step(Frame);
    }
};

void EmptyWorldFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(Frame);
}
BENCHMARK(EmptyWorldFrame);

// Floor: the scene stepped with no finger down.
void UiSceneFrameNoFinger(benchmark::State& state) {
    UiScene scene(state.range(0));
    for (auto _ : state) scene.world.Step(Frame);
}
BENCHMARK(UiSceneFrameNoFinger)->Arg(800)->Arg(8000);

// A finger held down and moved every frame, sweeping across the buttons (so the hover object keeps
// changing): the touch feed, the hit test and the pointer events of one frame.
void UiSceneFrameMovingFinger(benchmark::State& state) {
    UiScene scene(state.range(0));
    engine::TouchFeed::Begin(0, {10, 10});
    scene.world.Step(Frame);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const float x = static_cast<float>((frame * 13) % 800);
        const float y = static_cast<float>((frame * 29) % 800);
        engine::TouchFeed::Move(0, {x + 0.5f, y + 0.5f});
        scene.world.Step(Frame);
        ++frame;
    }
    engine::TouchFeed::End(0);
    scene.world.Step(Frame);
}
BENCHMARK(UiSceneFrameMovingFinger)->Arg(800)->Arg(8000);

void CameraMain(benchmark::State& state) {
    UiScene scene(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::Main());
}
BENCHMARK(CameraMain)->Arg(800)->Arg(8000);

// The same scene with every button and image laid out by a RectTransform under one on the canvas:
// the layout pass adds its walk over those 49 rectangles to the frame, whatever the scene's size.
void UiSceneFrameLaidOut(benchmark::State& state) {
    UiScene scene(state.range(0));
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        engine::GameObject& g = image->GetGameObject();
        if (!g.Parent()->GetComponent<engine::RectTransform>())
            g.Parent()->AddComponent<engine::RectTransform>();
        g.AddComponent<engine::RectTransform>().SetSizeDelta({800, 50});
    }
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        button->GetGameObject().AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    scene.world.Step(Frame);
    for (auto _ : state) scene.world.Step(Frame);
}
BENCHMARK(UiSceneFrameLaidOut)->Arg(800)->Arg(8000);

}  // namespace
