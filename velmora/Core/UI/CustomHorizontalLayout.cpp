/*
 * Spaces the active direct children evenly along scene x, rebuilding the list each frame so that a
 * child switched on or off shifts the row at the next update.
 */
#include "velmora/Core/UI/CustomHorizontalLayout.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/Transform.h"

namespace velmora {

void CustomHorizontalLayout::AuthoredFields(engine::FieldList<CustomHorizontalLayout>& fields) {
    fields.Add("spacing", &CustomHorizontalLayout::spacing);
}

void CustomHorizontalLayout::Update() {
    objectsToArrange.clear();
    engine::GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject& child = self.Child(i);
        if (child.ActiveSelf()) objectsToArrange.push_back(&child);
    }
    const std::size_t n = objectsToArrange.size();
    // This return must precede the next line: n is unsigned, so n - 1 would wrap round at zero.
    // With three children and spacing 2, start is -2 and the children land at -2, 0 and 2.
    if (n == 0) return;
    const float start = -spacing * static_cast<float>(n - 1) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform& t = objectsToArrange[i]->GetTransform();
        const engine::Vector3 p = t.Position();
        t.SetPosition({start + static_cast<float>(i) * spacing, p.y, p.z});
    }
}

}  // namespace velmora
