/*
 * Bends a line of text along a curve by moving the vertices of its built mesh. WarpText rebuilds
 * the mesh, then lifts and turns each visible character around a point on its baseline, and
 * finally hands the vertices back to the text. It runs on enabling and again whenever this text
 * reports a change, because a rebuild discards the bend. OnDisable stops listening before it
 * rebuilds, so that last rebuild leaves the text straight.
 */
#include "velmora/Core/UI/CurveWarpText.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"

namespace velmora {

namespace {
using Changed = engine::Action<engine::RichText*>;
}

void CurveWarpText::SetKeys(std::vector<std::vector<float>> keys) {
    std::vector<engine::Keyframe> frames;
    for (const auto& k : keys) {
        // Checked before indexing, so a key of another length throws instead of reading past its
        // end. A two-value key gets zero tangents, which makes the curve level at that key.
        if (k.size() != 2 && k.size() != 4)
            throw engine::ArgumentError(
                "a curve key is [time, value] or [time, value, inTangent, outTangent]");
        frames.emplace_back(k[0], k[1], k.size() == 4 ? k[2] : 0, k.size() == 4 ? k[3] : 0);
    }
    vertexCurve = engine::AnimationCurve(std::move(frames));
}

void CurveWarpText::AuthoredFields(engine::FieldList<CurveWarpText>& fields) {
    fields.Add("text", &CurveWarpText::text)
        .Add("vertexCurve", &CurveWarpText::SetKeys)
        .Add("yCurveScaling", &CurveWarpText::yCurveScaling);
}

void CurveWarpText::Reset() {
    text = GetGameObject().GetComponent<engine::RichText>();
}

void CurveWarpText::Awake() {
    if (!text.IsSet()) Reset();
}

void CurveWarpText::OnEnable() {
    WarpText();
    engine::RichText::TextChanged().Add(Changed::Bind<&CurveWarpText::OnTextChanged>(this));
}

void CurveWarpText::OnDisable() {
    engine::RichText::TextChanged().Remove(Changed::Bind<&CurveWarpText::OnTextChanged>(this));
    if (engine::RichText* t = text.Get()) t->ForceMeshUpdate();
}

void CurveWarpText::OnTextChanged(engine::RichText* changed) {
    // TextChanged is shared by all texts, hence the comparison. The flag ignores changes reported
    // during WarpText's own rebuild, which would otherwise start it again from inside itself.
    if (changed && changed == text.Get() && !isForceUpdatingMesh) WarpText();
}

void CurveWarpText::WarpText() {
    engine::RichText* t = text.Get();
    if (!t) return;
    isForceUpdatingMesh = true;
    t->SetHavePropertiesChanged(true);
    // Starting from a fresh mesh keeps one warp from being added on top of the last.
    t->ForceMeshUpdate();
    const int count = t->CharacterCount();
    const float minX = t->BoundsMin().x;
    const float maxX = t->BoundsMax().x;
    const float width = maxX - minX;
    // The width is a divisor below. Writing the test as a negation also catches a NaN width.
    if (count == 0 || !(width > 0)) {
        isForceUpdatingMesh = false;
        return;
    }
    std::vector<engine::Vector3>& vertices = t->Vertices();
    for (int i = 0; i < count; ++i) {
        const engine::RichCharacterInfo& info = t->CharacterInfo(i);
        if (!info.IsVisible) continue;
        const auto v = static_cast<std::size_t>(info.VertexIndex);
        // The pivot is midway between two opposite corners of the character's four vertices, at
        // baseline height.
        const engine::Vector3 m{(vertices[v].x + vertices[v + 2].x) / 2, info.Baseline, 0};
        // Position along the text from 0 to 1: with bounds from -50 to 50, a character centred at
        // 0 gets 0.5. The second sample, a tiny step to the right, gives the slope.
        const float x0 = (m.x - minX) / width;
        const float x1 = x0 + 0.0001f;
        const float y0 = vertexCurve.Evaluate(x0) * yCurveScaling;
        const float y1 = vertexCurve.Evaluate(x1) * yCurveScaling;
        engine::Vector3 tangent{x1 * width + minX - m.x, y1 - y0, 0};
        const float length = tangent.Magnitude();
        tangent = length > 1e-5f ? tangent / length : engine::Vector3{};
        const float a = std::acos(engine::Mathf::Clamp(tangent.x, -1.0f, 1.0f)) * 57.29578f;
        // The arc cosine covers only 0 to 180 degrees, so the sign of y picks the side: (0.8, 0.6)
        // gives about 36.9, (0.8, -0.6) about 323.1.
        const float angle = tangent.y > 0 ? a : 360 - a;
        const engine::Quaternion turn = engine::Quaternion::Euler({0, 0, angle});
        for (std::size_t k = v; k < v + 4; ++k) {
            const engine::Vector3 local = vertices[k] - m;
            // Turned relative to the pivot first, then raised by the curve and moved back, so the
            // rotation does not swing the character around the text's origin.
            vertices[k] = turn * local + engine::Vector3{0, y0, 0} + m;
        }
    }
    t->UpdateVertexData();
    isForceUpdatingMesh = false;
}

}  // namespace velmora
