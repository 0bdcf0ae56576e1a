#pragma once
// Tints a subtree of graphics by one colour and puts their colours back.
//
// Contract:
// - TryInit(), once (while _isInitDone is false): records, for every graphic under Root (Root's own
//   included, only those on objects active at that moment) whose object carries no
//   SetColorGroupIgnoreTag, a ColorMap of the graphic and its present colour; then _isInitDone.
// - At creation: TryInit(). When enabled: SetColors() when _setOnEnable. When disabled:
//   resetColors().
// - SetColors(): TryInit(); each recorded graphic's colour = its recorded colour times Mul for red,
//   green and blue; alpha = recorded alpha x Mul's alpha when _applyAlpha, else the recorded alpha.
//   resetColors(): TryInit(); each recorded graphic gets its recorded colour back. Colours are
//   recorded once, so a colour given to a graphic later is replaced by both. Graphics torn down since
//   the recording are skipped.
// - Authored fields: "Root" ({"object": path}), "Mul" (colour), "_setOnEnable", "_applyAlpha".
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIGraphic.h"

namespace engine {
template <typename T>
class FieldList;
}

namespace velmora {

// Marks an object whose graphics a SetColorGroup leaves alone.
class SetColorGroupIgnoreTag : public engine::Behaviour {};

class SetColorGroup : public engine::Behaviour {
public:
    struct ColorMap {
        ColorMap(engine::Graphic* graphic, engine::Color color) : Color(color), Graphic(graphic) {}
        engine::Color Color;
        engine::Handle<engine::Graphic> Graphic;
    };

    static void AuthoredFields(engine::FieldList<SetColorGroup>& fields);

    engine::Handle<engine::GameObject> Root;
    engine::Color Mul = engine::Color::White();
    std::vector<ColorMap> mColorMap;

    void TryInit();
    void SetColors();
    void resetColors();
    void SetSetOnEnable(bool value) { _setOnEnable = value; }
    void SetApplyAlpha(bool value) { _applyAlpha = value; }

    void Awake() override { TryInit(); }
    void OnEnable() override {
        if (_setOnEnable) SetColors();
    }
    void OnDisable() override { resetColors(); }

private:
    bool _setOnEnable = false;
    bool _applyAlpha = false;
    bool _isInitDone = false;
};

}  // namespace velmora
