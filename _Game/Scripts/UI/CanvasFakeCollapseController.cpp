/*
 * Holds the medium rectangle for as long as the panel is enabled: the timer and the close button
 * merely deactivate the object, and OnDisable gives the rectangle back on either path.
 */
#include "_Game/Scripts/UI/CanvasFakeCollapseController.h"

#include "_Game/Scripts/AdsManager.h"
#include "engine/scene/GameObject.h"
#include "velmora/Common/Schedule/ScheduleManager.h"

namespace game {

void CanvasFakeCollapseController::OnEnable() {
    if (AdsManager* policy = AdsManager::Ins.Get()) policy->ShowMrec("fake_collpase");
    if (ScheduleManager* scheduler = ScheduleManager::Ins.Get()) {
        // The callback holds a handle, not a raw pointer, so it does nothing if the panel is gone.
        const engine::Handle<CanvasFakeCollapseController> self(this);
        scheduler->ScheduleRealTime(this, OpenSeconds, [self] {
            if (CanvasFakeCollapseController* panel = self.Get()) panel->GetGameObject().SetActive(false);
        });
    }
}

void CanvasFakeCollapseController::OnDisable() {
    if (AdsManager* policy = AdsManager::Ins.Get()) policy->HideMrec();
}

void CanvasFakeCollapseController::ButtonClose() {
    GetGameObject().SetActive(false);
}

}  // namespace game
