#pragma once
// The level chest's scene component: a place for a host's chest panel to hang from. It does nothing
// at creation and nothing in any frame.
#include "engine/scene/Component.h"

namespace velmora::levelchest {

class SimpleLevelChestController : public engine::Behaviour {};

}  // namespace velmora::levelchest
