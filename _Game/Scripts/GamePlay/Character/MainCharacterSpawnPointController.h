#pragma once
// Marks where the player's character stands in a level and which way it faces: the character copies
// this object's world position and rotation (MoveTransform) when the level sets it up.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class MainCharacterSpawnPointController : public engine::Behaviour {
public:
    engine::Transform& MoveTransform() const { return GetTransform(); }
};

}  // namespace game
