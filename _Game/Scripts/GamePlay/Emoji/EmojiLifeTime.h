#pragma once
// The self-removal shared by the emoji pop-up and couple effect (see their headers).
#include "engine/scene/Component.h"

namespace game::detail {

// Schedules Obj::DestroySingle(host's object, false) after lifeTime seconds of scaled time, with host
// as the scheduler's host; logs an error and schedules nothing without a live scheduler.
void ScheduleRemoval(engine::Behaviour& host, float lifeTime);

}  // namespace game::detail
