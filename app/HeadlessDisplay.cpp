/*
 * Sets the screen profile once and checks in every frame's input phase that a main camera is
 * there.
 */
#include "app/HeadlessDisplay.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace app {

void HeadlessDisplay::Install(engine::World& world, const engine::ScreenProfile& screen) {
    engine::Screen::SetProfile(screen);
    world.AddFrameHook(
        engine::FramePhase::Input, [] { Refresh(); }, HookOrder);
}

void HeadlessDisplay::Refresh() {
    if (engine::Camera::Main()) return;
    engine::GameObject& made = engine::GameObject::Create("Main Camera");
    made.SetTag("MainCamera");
    made.AddComponent<engine::Camera>();
    // Without this a scene load could take the camera with it.
    engine::DontDestroyOnLoad(made);
}

}  // namespace app
