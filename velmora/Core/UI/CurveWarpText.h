#pragma once
// Bends a rich text along a curve: each character is lifted by the curve at its place along the
// text and turned to follow the curve's slope.
//
// Contract:
// - Reset() (an editor reset) takes the rich text of its own object; at creation (Awake) it does so
//   when `text` is unset. When enabled it warps once and listens to RichText::TextChanged; when
//   disabled it stops listening and has the text rebuild its unbent mesh. OnValidate() (an editor
//   change of its settings) warps again. A text-changed notification warps again when the text is
//   its own `text` and isForceUpdatingMesh is false (the notification its own rebuild causes is
//   ignored).
// - Warp: nothing without a text. isForceUpdatingMesh is set; the text is marked changed and its
//   mesh rebuilt now. With no characters it stops there. Otherwise, minX and maxX being the text's
//   bounds, each visible character's four vertices are moved so that the point m = (middle of its
//   first and third vertices' x, its baseline, 0) is at the origin, rotated about z by the curve's
//   angle at x0 = (m.x - minX) / (maxX - minX) (from the tangent toward x0 + 0.0001; a tangent of
//   length 1e-5 or less counts as zero; angle = acos(tangent.x) in degrees when tangent.y > 0, else
//   360 minus that), raised by vertexCurve(x0) x yCurveScaling, and moved back by m; the changed
//   vertices are pushed to the mesh. isForceUpdatingMesh is cleared.
// - A text whose visible characters span no width (only spaces, say) has nothing to bend along: the
//   division by that width is never made and the mesh stays unbent, so no NaN reaches a vertex.
// - The curve holds its first and last values beyond its keys (engine::AnimationCurve's ends).
// - Authored fields: "text" ({"object": path}), "vertexCurve" (keys: [time, value] or [time, value,
// inTangent, outTangent]), "yCurveScaling".
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"

namespace engine {
template <typename T>
class FieldList;
}

namespace velmora {

class CurveWarpText : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<CurveWarpText>& fields);

    engine::Handle<engine::RichText> text;
    engine::AnimationCurve vertexCurve;
    float yCurveScaling = 1;
    bool isForceUpdatingMesh = false;

    void Reset();
    void OnValidate() { WarpText(); }
    void WarpText();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetKeys(std::vector<std::vector<float>> keys);
    void OnTextChanged(engine::RichText* changed);
};

}  // namespace velmora
