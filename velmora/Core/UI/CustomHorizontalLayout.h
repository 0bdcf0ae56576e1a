#pragma once
// Lays its active children out in a row centred on scene x = 0.
//
// Contract:
// - Every frame (Update): the direct children whose own active flag is set, in child order, become
//   objectsToArrange; with n of them, child i (from 0) is placed at scene x = -spacing x (n - 1) / 2 +
//   i x spacing, keeping its scene y and z. The row is centred on scene x = 0, not on the layout's own
//   position. Inactive children are skipped and keep their place. A warm frame allocates nothing.
// - Authored fields: "spacing" (1).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
template <typename T>
class FieldList;
}

namespace velmora {

class CustomHorizontalLayout : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<CustomHorizontalLayout>& fields);

    float spacing = 1;
    std::vector<engine::GameObject*> objectsToArrange;

    void Update() override;
};

}  // namespace velmora
