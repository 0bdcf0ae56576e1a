/*
 * Tints graphics by multiplying colours recorded once, so repeated tints do not build up. Tinting
 * and restoring both record first if needed, so either may be called first.
 */
#include "velmora/Core/UI/SetColorGroup.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"

namespace velmora {

void SetColorGroup::AuthoredFields(engine::FieldList<SetColorGroup>& fields) {
    fields.Add("Root", &SetColorGroup::Root)
        .Add("Mul", &SetColorGroup::Mul)
        .Add("_setOnEnable", &SetColorGroup::_setOnEnable)
        .Add("_applyAlpha", &SetColorGroup::_applyAlpha);
}

void SetColorGroup::TryInit() {
    // Recording again after a tint would take the tinted colours for the originals.
    if (_isInitDone) return;
    if (engine::GameObject* root = Root.Get())
        for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(false))
            if (!g->GetGameObject().GetComponent<SetColorGroupIgnoreTag>())
                mColorMap.emplace_back(g, g->GetColor());
    _isInitDone = true;
}

void SetColorGroup::SetColors() {
    TryInit();
    // The product starts from the recorded colour: red 0.8 with Mul red 0.5 gives 0.4 however
    // often this runs.
    for (const ColorMap& m : mColorMap)
        if (engine::Graphic* g = m.Graphic.Get())
            g->SetColor({m.Color.r * Mul.r, m.Color.g * Mul.g, m.Color.b * Mul.b,
                         _applyAlpha ? m.Color.a * Mul.a : m.Color.a});
}

void SetColorGroup::resetColors() {
    TryInit();
    for (const ColorMap& m : mColorMap)
        if (engine::Graphic* g = m.Graphic.Get()) g->SetColor(m.Color);
}

}  // namespace velmora
