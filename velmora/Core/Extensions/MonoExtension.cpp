/*
 * A set of independent helpers for scene objects, physics, audio levels, random values, layer
 * masks and number text. Most change the object they are given or compute a value and keep
 * nothing. The exception is GetTFHelper, which shares one transform between all its callers.
 * Arguments that cannot give a result are handled in one of two ways: a missing target is skipped
 * quietly, while an empty curve or a bad index or group size throws.
 */
#include "velmora/Core/Extensions/MonoExtension.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Md5.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "velmora/Core/Obj/Obj.h"

namespace velmora {

namespace {

// A volume that is not a number is taken as full volume, so that the clamps below (which let NaN
// through) never hand NaN to the mixer, which would refuse it and keep a stale level.
float ClampVolume(float value) {
    return std::isnan(value) ? 100.0f : engine::Mathf::Clamp(value, 0.0f, 100.0f);
}

}  // namespace

void MonoExtension::DestroyAllChild(const engine::Handle<engine::Transform>& target, bool forceDestroy) {
    engine::Transform* tf = target.Get();
    if (!tf) return;
    // Destroying or deactivating one child may change the child list (a pool reparents, a hook tears
    // down a sibling), so work from weak handles taken first.
    std::vector<engine::Handle<engine::GameObject>> children;
    for (engine::GameObject* child : tf->GetGameObject().Children()) children.emplace_back(child);
    for (const auto& child : children) Obj::DestroySingle(child.Get(), forceDestroy);
}

// The parent's own Text wins. Otherwise the children are searched in order and the first hit ends
// the loop. With no Text at all nothing is changed and the result is false.
bool MonoExtension::SetTextInChild(engine::GameObject& parent, const std::string& text) {
    engine::Text* found = parent.GetComponent<engine::Text>();
    for (std::size_t i = 0; !found && i < parent.ChildCount(); ++i)
        found = parent.Child(i).GetComponentInChildren<engine::Text>();
    if (!found) return false;
    found->SetText(text);
    return true;
}

engine::BoxCollider& MonoExtension::FitColliderTo(engine::GameObject& parentObject,
                                                  engine::GameObject& root) {
    engine::BoxCollider* box = parentObject.GetComponent<engine::BoxCollider>();
    if (!box) box = &parentObject.AddComponent<engine::BoxCollider>();
    const std::vector<engine::Renderer*> renderers = root.GetComponentsInChildren<engine::Renderer>();
    // Besides giving an empty box, this return protects the front() call below, which is undefined
    // on an empty vector.
    if (renderers.empty()) {
        box->SetCenter(engine::Vector3::Zero());
        box->SetSize(engine::Vector3::Zero());
        return *box;
    }
    // Starts from the first renderer's bounds and not from a default box, which could pull an
    // unrelated point into the result.
    engine::Bounds bounds = renderers.front()->GetBounds();
    for (std::size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->GetBounds());
    // Turns the centre into an offset from the parent: bounds centred at x = 5 with the parent at
    // x = 3 give 2.
    box->SetCenter(bounds.Center - parentObject.GetTransform().Position());
    box->SetSize(bounds.Size);
    return *box;
}

// Two separate draws, so the point along the curve and the blend do not depend on each other.
// EvaluateRandomLerp leaves the point to the caller and draws only the blend.
float MonoExtension::EvaluateRandomAll(const engine::MinMaxCurve& curve) {
    const float time = engine::Random::Range(0.0f, 1.0f);
    const float blend = engine::Random::Range(0.0f, 1.0f);
    return curve.Evaluate(time, blend);
}

float MonoExtension::EvaluateRandomLerp(const engine::MinMaxCurve& curve, float time) {
    return curve.Evaluate(time, engine::Random::Range(0.0f, 1.0f));
}

// Every call returns the same transform and resets it, so a caller must finish with it before
// anything else asks for it; values left from an earlier use are lost. It is created on first use,
// and again if the old one is gone.
engine::Transform& MonoExtension::GetTFHelper() {
    if (!tfHelper) {
        engine::GameObject& go = engine::GameObject::Create("TFHealper");
        engine::DontDestroyOnLoad(go);
        tfHelper = &go.GetTransform();
    }
    engine::Transform& tf = *tfHelper;
    tf.SetPosition(engine::Vector3::Zero());
    tf.SetRotation(engine::Quaternion::Identity());
    tf.SetLocalScale(engine::Vector3::One());
    return tf;
}

void MonoExtension::SetRootLayer(engine::GameObject& target, int Layer) {
    target.SetLayer(Layer);
    // Recurses through every level below the target, not only its direct children.
    for (std::size_t i = 0; i < target.ChildCount(); ++i) SetRootLayer(target.Child(i), Layer);
}

void MonoExtension::SetYPosision(engine::Transform& tf, float value) {
    engine::Vector3 p = tf.Position();
    p.y = value;
    tf.SetPosition(p);
}

void MonoExtension::Stop(const engine::RoutineHandle& routine,
                         const engine::Handle<engine::Behaviour>& start) {
    // An empty routine handle, a host that is gone and a host whose object is no longer alive all
    // make this a no-op, so it can be called during teardown.
    if (!routine) return;
    engine::Behaviour* host = start.Get();
    if (!host || !host->GetGameObject().IsAlive()) return;
    host->StopRoutine(routine);
}

void MonoExtension::SetXZVelocity(engine::Rigidbody& rd, engine::Vector3 vl) {
    // Only x and z are taken from vl. Its y is ignored and the body keeps its present vertical
    // speed.
    rd.SetVelocity({vl.x, rd.Velocity().y, vl.z});
}

void MonoExtension::SetYVelocity(engine::Rigidbody& rd, float value) {
    const engine::Vector3 v = rd.Velocity();
    rd.SetVelocity({v.x, value, v.z});
}

void MonoExtension::SetAttenuation(engine::AudioMixer& mixer, const std::string& paramName, float value) {
    // Shifts the 0 to 100 scale down by 80: 0 gives -80, 80 gives 0 and 100 gives 20.
    mixer.SetFloat(paramName, engine::Mathf::Clamp(ClampVolume(value) - 80.0f, -80.0f, 20.0f));
}

void MonoExtension::SetAttenuationRemap(engine::AudioMixer& mixer, const std::string& paramName,
                                        float value) {
    // Scales instead of shifting, so the top of the range is 0: 50 gives -40 and 100 gives 0.
    mixer.SetFloat(paramName, ClampVolume(value) * 0.8f - 80.0f);
}

// Measured from the first key, not from time zero: keys at 0.5 and 2 give 1.5, and a single key
// gives 0. The keys are taken to be in time order.
float MonoExtension::GetDuration(const engine::AnimationCurve& curve) {
    const auto& keys = curve.Keys();
    if (keys.empty()) throw engine::ArgumentOutOfRangeError("The curve has no keys, so it has no duration.");
    return keys.back().Time - keys.front().Time;
}

engine::Vector3 MonoExtension::RandomDirecXY() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    // Puts the point on the unit circle: x = 0.6 gives y = 0.8. The root is never negative, so the
    // draw below picks the upper or lower half.
    const float y = std::sqrt(1.0f - x * x);
    return engine::Random::Range(1, 3) == 1 ? engine::Vector3(x, y, 0) : engine::Vector3(x, -y, 0);
}

// Draws from a cube until the point falls within the unit sphere, which takes about two tries on
// average. The result is not normalised, so its length can be anything up to 1.
engine::Vector3 MonoExtension::RandomDirecXYZ() {
    while (true) {
        const engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

int MonoExtension::ToInt(std::int32_t mask) {
    // log2 of 0 is -infinity and of a negative value NaN; converting either to int is undefined, so
    // both are answered before the cut.
    if (mask == 0) return INT_MIN;
    // A negative mask has bit 31 set, the highest there is.
    if (mask < 0) return 31;
    // A mask with one layer gives that layer's number: 256 gives 8. With several bits set the
    // fraction is cut, so 12 gives about 3.58 and then 3.
    const float layer = static_cast<float>(std::log2(static_cast<double>(mask)));
    return static_cast<int>(layer);
}

bool MonoExtension::ContainLayer(std::int32_t mask, int layer) {
    // The shift count is the low five bits, as the platform's shift does; shifting by a negative or
    // too large count is undefined in C++.
    const auto bit = static_cast<unsigned>(layer) & 31u;
    // Mask 12 has bits 2 and 3 set, so layer 3 is contained and layer 4 is not. The mask is made
    // unsigned so that a negative one shifts in zeros.
    return ((static_cast<std::uint32_t>(mask) >> bit) & 1u) != 0;
}

std::string MonoExtension::AddSeparatorToNumber(int number, std::string_view separator, int groupSize) {
    if (groupSize < 0 || groupSize > 9)
        throw engine::ArgumentOutOfRangeError("The group size must lie between 0 and 9.");
    // The magnitude as unsigned: negating INT_MIN as an int would overflow.
    const std::uint32_t magnitude =
        number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out = number < 0 ? "-" : "";
    const std::size_t size = digits.size();
    const std::size_t group = static_cast<std::size_t>(groupSize);
    for (std::size_t i = 0; i < size; ++i) {
        // Counts the digits still to come, so groups form from the right: 1234567 with a size of 3
        // is split before i = 1 and i = 4, giving 1,234,567 with a comma. The test on i prevents a
        // leading separator, and the test on group avoids a remainder by zero, so size 0 means no
        // grouping.
        if (group > 0 && i > 0 && (size - i) % group == 0) out += separator;
        out += digits[i];
    }
    return out;
}

int MonoExtension::GenerateUniqueNumber(std::string_view input, int startIndex) {
    const engine::Md5::Digest digest = engine::Md5::Hash(input);
    if (startIndex < 0 || startIndex >= static_cast<int>(digest.size()))
        throw engine::ArgumentOutOfRangeError("startIndex must lie within the 16 digest bytes.");
    // Indexes 13 to 15 lie within the digest but leave too few bytes, so they get a different
    // error type. Valid values are 0 to 12.
    if (startIndex > static_cast<int>(digest.size()) - 4)
        throw engine::ArgumentError("Fewer than four digest bytes remain from startIndex.");
    const auto at = static_cast<std::size_t>(startIndex);
    // The lowest byte comes first: bytes 01 02 00 00 give 1 + 512 = 513. The order is fixed by the
    // shifts and so does not depend on the machine.
    const std::uint32_t bits = static_cast<std::uint32_t>(digest[at]) |
                               (static_cast<std::uint32_t>(digest[at + 1]) << 8) |
                               (static_cast<std::uint32_t>(digest[at + 2]) << 16) |
                               (static_cast<std::uint32_t>(digest[at + 3]) << 24);
    // The result is negative when the fourth byte is 0x80 or more. The same input and index always
    // give the same number, but different inputs can share one.
    return static_cast<std::int32_t>(bits);
}

void MonoExtension::DebugVector(engine::Vector3 debug) {
    // Goes straight to engine::Log, so it is written without the release flag that
    // DebugExtensions::Log asks for.
    engine::Log::Info("x:" + engine::Format::Float(debug.x) + ",y:" + engine::Format::Float(debug.y) +
                      ",z:" + engine::Format::Float(debug.z));
}

}  // namespace velmora
