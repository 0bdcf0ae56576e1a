/*
 * Keeps the live listeners of each World in the order they joined, so the current one is simply
 * the front of the list.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

namespace {

struct ListenerList final : WorldSystem {
    explicit ListenerList(World&) {}
    std::vector<AudioListener*> Live;
};

}  // namespace

AudioListener* AudioListener::Current() {
    World* world = World::Current();
    ListenerList* list = world ? world->FindSystem<ListenerList>() : nullptr;
    return list && !list->Live.empty() ? list->Live.front() : nullptr;
}

void AudioListener::OnListedChanged(bool listed) {
    World* world = World::Current();
    // Leaving just looks the list up, so it can come back null; joining asks for it by reference.
    ListenerList* list = !world   ? nullptr
                         : listed ? &world->GetSystem<ListenerList>()
                                  : world->FindSystem<ListenerList>();
    if (!list) return;
    auto it = std::find(list->Live.begin(), list->Live.end(), this);
    // The search makes a repeated join or leave harmless, and erasing keeps the others in order.
    if (listed && it == list->Live.end())
        list->Live.push_back(this);
    else if (!listed && it != list->Live.end())
        list->Live.erase(it);
}

}  // namespace engine
