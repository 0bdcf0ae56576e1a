/*
 * Answers from elsewhere, holding no state here: the path comes from DataFolder, quitting from the
 * current World, false without one.
 */
#include "engine/Application.h"

#include "engine/DataFolder.h"
#include "engine/World.h"

namespace engine {

std::string Application::PersistentDataPath() { return DataFolder::Path().string(); }

bool Application::IsQuitting() {
    World* w = World::Current();
    return w && w->IsQuitting();
}

}  // namespace engine
