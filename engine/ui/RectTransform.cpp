/*
 * Turns anchors, pivot and size delta into screen rectangles and hands them to the UI elements on
 * the same object. A layout pass computes every listed RectTransform first and copies the results
 * to the elements afterwards. Compute climbs to the nearest ancestor with a RectTransform before
 * doing its own sums, so the list needs no order, and the pass number lets siblings reuse an
 * ancestor's result. The offset setters change only the size delta and the transform's position;
 * the stored rectangle follows at the next computation.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UIElement.h"

namespace engine {

// The enabled RectTransforms of one World and the hook that lays them out.
struct LayoutSystem final : WorldSystem {
    explicit LayoutSystem(World& world) {
        world.AddFrameHook(
            FramePhase::Input, [this] { Pass(); }, RectTransform::LayoutHookOrder);
    }

    void Pass() {
        ++PassNumber;
        for (RectTransform* r : Items) r->Compute(PassNumber);
        for (RectTransform* r : Items) r->ApplyToElements();
    }

    std::vector<RectTransform*> Items;
    // Starts above 0 so a RectTransform that was never laid out (pass 0) is always recomputed.
    std::uint64_t PassNumber = 1;
};

void RectTransform::AuthoredFields(FieldList<RectTransform>& fields) {
    fields.Add("anchorMin", &RectTransform::_anchorMin)
        .Add("anchorMax", &RectTransform::_anchorMax)
        .Add("pivot", &RectTransform::_pivot)
        .Add("sizeDelta", &RectTransform::_sizeDelta)
        .Add("anchoredPosition", &RectTransform::SetAnchoredPosition);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 p = GetGameObject().GetTransform().LocalPosition();
    return {p.x, p.y};
}

// Keeps the local z, so placing the rectangle does not change the transform's depth.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    Transform& t = GetGameObject().GetTransform();
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({value.x, value.y, p.z});
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 a = AnchoredPosition();
    return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 a = AnchoredPosition();
    return {a.x + _sizeDelta.x * (1 - _pivot.x), a.y + _sizeDelta.y * (1 - _pivot.y)};
}

// The size delta absorbs the move and the pivot shifts by its share of it, which holds the
// opposite corner still. With size 100, pivot 0.5 and position 0, moving the lower x from -50 to
// -70 gives size 120 and position -10, so the upper x stays at -10 + 60 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 now = OffsetMin();
    const Vector2 d{value.x - now.x, value.y - now.y};
    _sizeDelta = {_sizeDelta.x - d.x, _sizeDelta.y - d.y};
    const Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + d.x * (1 - _pivot.x), a.y + d.y * (1 - _pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 now = OffsetMax();
    const Vector2 d{value.x - now.x, value.y - now.y};
    _sizeDelta = {_sizeDelta.x + d.x, _sizeDelta.y + d.y};
    const Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + d.x * _pivot.x, a.y + d.y * _pivot.y});
}

void RectTransform::SetTop(float offset) {
    SetOffsetMax({OffsetMax().x, offset});
}

void RectTransform::SetSize(Vector2 size) {
    const engine::Rect now = Calculate();
    // Corrects the size delta by the difference, because the anchors' span counts too: a rectangle
    // stretched over 800 with delta 0 needs -500 to become 300 wide.
    _sizeDelta = {_sizeDelta.x + size.x - now.width, _sizeDelta.y + size.y - now.height};
    // Stores the new rectangle, so Rect() and Size() are right without waiting for a pass.
    Calculate();
}

engine::Rect RectTransform::Compute(std::uint64_t pass) {
    // Already done in this pass, perhaps on behalf of a child. Pass 0 skips this shortcut.
    if (pass != 0 && _pass == pass) return _rect;
    engine::Rect parent(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    for (GameObject* g = GetGameObject().Parent(); g; g = g->Parent())
        if (auto* r = g->GetComponent<RectTransform>()) {
            parent = r->Compute(pass);
            break;
        }
    const Vector2 lo{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    const Vector2 hi{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    const Vector2 size{hi.x - lo.x + _sizeDelta.x, hi.y - lo.y + _sizeDelta.y};
    const Vector2 reference{lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
    const Vector2 a = AnchoredPosition();
    // With a parent 800 wide at x = 0, default anchors, pivot and size, and position 10, the
    // reference is 400 and the left edge 400 + 10 - 50 = 360.
    _rect = engine::Rect(reference.x + a.x - _pivot.x * size.x, reference.y + a.y - _pivot.y * size.y, size.x,
                         size.y);
    _pass = pass;
    return _rect;
}

engine::Rect RectTransform::Calculate() {
    // Pass 0 never matches a stored pass, so every rectangle on the way up is worked out afresh.
    return Compute(0);
}

void RectTransform::ApplyToElements() {
    for (auto& c : GetGameObject().Components())
        if (auto* e = dynamic_cast<UIElement*>(c.get()); e && e->IsAlive()) e->SetScreenRect(_rect);
}

void RectTransform::LayoutNow() {
    if (World* w = World::Current()) w->GetSystem<LayoutSystem>().Pass();
}

void RectTransform::OnListedChanged(bool listed) {
    World* world = World::Current();
    if (!world) return;
    // Leaving the list only looks the system up, since without one there is nothing to remove.
    LayoutSystem* system = listed ? &world->GetSystem<LayoutSystem>() : world->FindSystem<LayoutSystem>();
    if (!system) return;
    auto& items = system->Items;
    auto it = std::find(items.begin(), items.end(), this);
    if (listed && it == items.end()) {
        items.push_back(this);
    } else if (!listed && it != items.end()) {
        items.erase(it);
    }
}

}  // namespace engine
