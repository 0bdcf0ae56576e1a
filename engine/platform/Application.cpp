/*
 * Forwards to the data folder and the current World; with no World, the program is not quitting.
 */
#include "engine/platform/Application.h"

#include "engine/data/DataFolder.h"
#include "engine/scene/World.h"

namespace engine {

std::string Application::PersistentDataPath() {
    return DataFolder::Path().string();
}

bool Application::IsQuitting() {
    World* w = World::Current();
    return w && w->IsQuitting();
}

}  // namespace engine
