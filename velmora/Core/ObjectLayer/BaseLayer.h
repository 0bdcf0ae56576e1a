#pragma once
// Layer markers: ObjectLayer switches whole groups of scene objects by the type of marker they carry.
// A marker joins the layer system while IsJoinLayerSystem() holds (always, unless a subclass says
// otherwise). VfxLayer marks effects and is not a BaseLayer, so it never joins.
#include "engine/scene/Component.h"

namespace velmora {

class BaseLayer : public engine::Behaviour {
public:
    virtual bool IsJoinLayerSystem() const { return true; }
};

class ScenObjectLayer : public BaseLayer {};

class VfxLayer : public engine::Behaviour {};

}  // namespace velmora
