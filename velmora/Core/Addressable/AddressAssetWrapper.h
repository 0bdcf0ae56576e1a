#pragma once
// A scene component with no behaviour: it marks an object that an addressable asset made.
#include "engine/scene/Component.h"

namespace velmora {

class AddressAssetWrapper : public engine::Behaviour {};

}  // namespace velmora
