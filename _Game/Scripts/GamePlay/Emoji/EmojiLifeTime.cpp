/*
 * Gives an emoji effect a timed end through the scheduler.
 */
#include "_Game/Scripts/GamePlay/Emoji/EmojiLifeTime.h"

#include "engine/scene/GameObject.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/Obj.h"

namespace game::detail {

void ScheduleRemoval(engine::Behaviour& host, float lifeTime) {
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    if (!scheduler) {
        velmora::DebugExtensions::LogError("No scheduler is live: '" + host.GetGameObject().Name() +
                                           "' cannot schedule its removal.");
        return;
    }
    // The callback holds a weak handle, not a pointer, because the object may go before its time
    // is up; Get() then gives null and nothing is destroyed.
    engine::Handle<engine::GameObject> target(&host.GetGameObject());
    scheduler->Schedule(&host, lifeTime, engine::Action<>([target] {
        if (engine::GameObject* go = target.Get()) velmora::Obj::DestroySingle(go, false);
    }));
}

}  // namespace game::detail
