/*
 * Registers one hook to run before the first scene; a static flag makes every later Install call
 * return early.
 */
#include "velmora/Common/FrameworkStartup.h"

#include "engine/World.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

void FrameworkStartup::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::World::AddStartupHook(engine::StartupPhase::BeforeFirstScene, &DebugExtensions::OnFirstSceneLoaded);
}

}  // namespace velmora
