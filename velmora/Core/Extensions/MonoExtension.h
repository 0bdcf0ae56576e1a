#pragma once
// Static helpers for scene objects, physics bodies, audio mixers, random values, layers, number text
// and sequences. Main thread only. The only state is the scratch object of GetTFHelper.
//
// Random values come from engine::Random, so a seeded run repeats: a float range includes both ends,
// an integer range excludes its upper end.
//
// Missing objects: DestroyAllChild, Stop, IsValid, GetInterface and TryGetInterface take a missing
// (null or torn-down) object as described at each; every other helper is handed a live object by
// reference.
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <future>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/MinMaxCurve.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldLocal.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIText.h"
#include "velmora/Core/Extensions/QorDictionaryItem.h"

namespace velmora {

namespace detail {

template <typename T>
struct IsHandle : std::false_type {};
template <typename T>
struct IsHandle<engine::Handle<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Types whose values refer to an object, so that "the same element" means "the same object" and a
// value may be null.
template <typename T>
concept ObjectReference = std::is_pointer_v<T> || IsHandle<T>::value || IsSharedPtr<T>::value;

template <ObjectReference T>
bool IsNullReference(const T& value) {
    if constexpr (IsHandle<T>::value)
        return !value;  // an empty or torn-down handle
    else
        return value == nullptr;
}

template <ObjectReference T>
bool IsSameObject(const T& a, const T& b) {
    if constexpr (IsHandle<T>::value)
        return a.Key() == b.Key();
    else if constexpr (IsSharedPtr<T>::value)
        return a.get() == b.get();
    else
        return a == b;
}

// Key and value of an entry given to ToDictionary: a QorDictionaryItem or a pair.
template <typename Entry>
struct DictionaryEntry;
template <typename K, typename V>
struct DictionaryEntry<QorDictionaryItem<K, V>> {
    using Key = K;
    using Value = V;
    static const K& KeyOf(const QorDictionaryItem<K, V>& e) { return e.Key; }
    static const V& ValueOf(const QorDictionaryItem<K, V>& e) { return e.Value; }
};
template <typename K, typename V>
struct DictionaryEntry<std::pair<K, V>> {
    using Key = std::remove_const_t<K>;
    using Value = V;
    static const K& KeyOf(const std::pair<K, V>& e) { return e.first; }
    static const V& ValueOf(const std::pair<K, V>& e) { return e.second; }
};

// The lazy "sequence followed by one more value" of MonoExtension::IEnumerable.
template <std::ranges::view V>
requires std::ranges::input_range<const V>
class AppendView : public std::ranges::view_interface<AppendView<V>> {
public:
    using Value = std::ranges::range_value_t<const V>;

    AppendView() requires std::default_initializable<V>
    = default;
    AppendView(V base, Value value) : _base(std::move(base)), _value(std::move(value)) {}

    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const AppendView& parent)
            : _parent(&parent), _it(std::ranges::begin(parent._base)) {
            _onValue = _it == std::ranges::end(parent._base);
        }

        Value operator*() const { return _onValue ? _parent->_value : Value(*_it); }
        Iterator& operator++() {
            if (_onValue)
                _done = true;
            else if (++_it == std::ranges::end(_parent->_base))
                _onValue = true;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& i, std::default_sentinel_t) { return i._done; }

    private:
        const AppendView* _parent = nullptr;
        std::ranges::iterator_t<const V> _it{};
        bool _onValue = false;
        bool _done = false;
    };

    // Each call starts a fresh walk of the underlying sequence.
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    V _base{};
    Value _value{};
};

}  // namespace detail

class MonoExtension {
public:
    MonoExtension() = delete;

    // ---- Scene objects and components ----------------------------------------------------------

    // Hands every direct child of target's object, as they stand at the call and in child order, to
    // Obj::DestroySingle(child, forceDestroy): a pooled child is only deactivated unless
    // forceDestroy. A missing target does nothing; a child torn down by an earlier one's tear-down is
    // skipped.
    static void DestroyAllChild(const engine::Handle<engine::Transform>& target, bool forceDestroy = false);

    // Sets the text of the first text component found on parent itself or, depth first in child
    // order, on its active descendants, and returns true; false when there is none.
    static bool SetTextInChild(engine::GameObject& parent, const std::string& text);

    // The box collider of parentObject (added when it has none), fitted to the renderers of root and
    // its active descendants: the union of their world bounds (GetBounds), its centre taken relative
    // to parentObject's world position (no rotation or scale applied) and its size as it stands.
    // With no renderer the centre and size are zero.
    static engine::BoxCollider& FitColliderTo(engine::GameObject& parentObject, engine::GameObject& root);

    // The shared scratch transform: a root object "TFHealper" kept across scene loads, made on first
    // use and again after it has been torn down. Every call puts it back at the world origin with
    // identity rotation and unit scale. Needs a live world.
    static engine::Transform& GetTFHelper();

    // Sets the layer of target and of its whole subtree (inactive objects included), parent first,
    // in child order.
    static void SetRootLayer(engine::GameObject& target, int Layer);

    // World position becomes (x, value, z).
    static void SetYPosision(engine::Transform& tf, float value);

    // True when t is a live component whose own object's active flag is set (the flag of the object
    // itself, not of its parents; the component's enabled flag does not count).
    template <typename T>
    static bool IsValid(const engine::Handle<T>& t) {
        const T* p = t.Get();
        return p && p->GetGameObject().ActiveSelf();
    }
    // The same for a pointer in immediate use: null or torn down counts as missing.
    template <typename T>
    static bool IsValid(const T* t) {
        return t && t->IsAlive() && t->GetGameObject().ActiveSelf();
    }

    // obj seen as a T (typically an interface), or nullptr when it is not one; a missing object is not
    // a T.
    template <typename T>
    static T* GetInterface(engine::Object* obj) {
        if (!obj || !obj->IsAlive()) return nullptr;
        return dynamic_cast<T*>(obj);
    }
    template <typename T, typename U>
    static T* GetInterface(const engine::Handle<U>& obj) {
        if constexpr (std::is_base_of_v<engine::Object, U>)
            return GetInterface<T>(obj.Get());
        else
            return GetInterface<T>(dynamic_cast<engine::Object*>(obj.Get()));
    }
    template <typename T>
    static bool TryGetInterface(engine::Object* obj, T*& result) {
        result = GetInterface<T>(obj);
        return result != nullptr;
    }
    template <typename T, typename U>
    static bool TryGetInterface(const engine::Handle<U>& obj, T*& result) {
        result = GetInterface<T>(obj);
        return result != nullptr;
    }

    // Stops routine on its host start when the handle is set and the host (with its object) is still
    // alive; otherwise does nothing. Never throws.
    static void Stop(const engine::RoutineHandle& routine, const engine::Handle<engine::Behaviour>& start);

    // ---- Physics bodies, audio, animation curves ------------------------------------------------

    // Linear velocity becomes (vl.x, current y, vl.z).
    static void SetXZVelocity(engine::Rigidbody& rd, engine::Vector3 vl);
    // Linear velocity becomes (current x, value, current z).
    static void SetYVelocity(engine::Rigidbody& rd, float value);

    // Sets the exposed parameter paramName to clamp(clamp(value, 0, 100) - 80, -80, 20) dB:
    // 0 -> -80 dB, 80 -> 0 dB, 100 and above -> +20 dB, linear in between. NaN counts as 100.
    static void SetAttenuation(engine::AudioMixer& mixer, const std::string& paramName, float value);
    // Sets paramName to clamp(value, 0, 100) * 0.8 - 80 dB: 0 -> -80 dB, 100 -> 0 dB. NaN counts as 100.
    static void SetAttenuationRemap(engine::AudioMixer& mixer, const std::string& paramName, float value);

    // Time of the last key minus time of the first; a curve without keys throws
    // engine::ArgumentOutOfRangeError.
    static float GetDuration(const engine::AnimationCurve& curve);

    // curve evaluated at a time drawn from [0, 1] with a blend drawn from [0, 1] (time drawn first).
    static float EvaluateRandomAll(const engine::MinMaxCurve& curve);
    // curve evaluated at time with a blend drawn from [0, 1].
    static float EvaluateRandomLerp(const engine::MinMaxCurve& curve, float time);

    // ---- Random directions, layers, numbers, text -----------------------------------------------

    // A point of the unit circle in the XY plane (z = 0): x from [-1, 1], then the sign of y from an
    // integer drawn from [1, 3) (1: positive).
    static engine::Vector3 RandomDirecXY();
    // A uniform random point inside the unit sphere (length at most 1).
    static engine::Vector3 RandomDirecXYZ();

    // The layer number of a one-layer mask: the integer part of log2(mask), the logarithm taken in
    // double precision and rounded to float first. 0 gives INT_MIN; a mask with the sign bit set
    // (layer 31 among its layers) gives 31.
    static int ToInt(std::int32_t mask);
    // Bit (layer & 31) of mask: layer is taken modulo 32, negative layers included (-1 tests bit 31).
    static bool ContainLayer(std::int32_t mask, int layer);

    // number's digits grouped from the right in groups of groupSize, joined by separator, with a
    // leading "-" for negative numbers: 1234567 -> "1,234,567". groupSize 0 means no grouping;
    // groupSize outside [0, 9] throws engine::ArgumentOutOfRangeError, as the platform's number format
    // does.
    static std::string AddSeparatorToNumber(int number, std::string_view separator = ",", int groupSize = 3);

    // The four MD5 digest bytes of input (taken as the UTF-8 bytes it holds) from startIndex on, read
    // as a little-endian signed 32-bit integer. startIndex < 0 or > 15 throws
    // engine::ArgumentOutOfRangeError; 13 to 15 (fewer than four bytes left) throws
    // engine::ArgumentError.
    static int GenerateUniqueNumber(std::string_view input, int startIndex = 0);

    static int TotalSecondFromNowToNextDay() { return 0; }

    // Writes "x:<x>,y:<y>,z:<z>" to the engine log as an info entry, always; each component in the
    // default float text of the current culture.
    static void DebugVector(engine::Vector3 debug);

    static engine::Vector4 ToVector4(engine::Vector3 vt3, float w = 0) { return {vt3.x, vt3.y, vt3.z, w}; }

    // The scale the scaler gives the UI on the present screen (CanvasScaler::CurrentScaleFactor): with
    // its width-or-height match m, 2 ^ ((1 - m) log2(w / rx) + m log2(h / ry)), so m = 0 follows the
    // width ratio, m = 1 the height ratio, and the canvas and this read agree.
    static double GetCanvasScale(const engine::CanvasScaler& scaler) { return scaler.CurrentScaleFactor(); }

    // True once the task has finished in any way (a value or a failure is ready). A future with no
    // task behind it (default-made, or already collected) gives false.
    template <typename T>
    static bool IsDone(const std::future<T>& task) {
        return task.valid() && task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    template <typename T>
    static bool IsDone(const std::shared_future<T>& task) {
        return task.valid() && task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // ---- Sequences -------------------------------------------------------------------------------

    // A copy of the element at an index drawn from [0, count). An empty sequence throws
    // engine::ArgumentOutOfRangeError without drawing.
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> PickRandom(R&& list) {
        const auto count = std::ranges::distance(list);
        if (count <= 0) throw engine::ArgumentOutOfRangeError("Cannot pick an element of an empty sequence.");
        if (count > INT_MAX) throw engine::ArgumentOutOfRangeError("The sequence is too long to pick from.");
        const int index = engine::Random::Range(0, static_cast<int>(count));
        return *std::ranges::next(std::ranges::begin(list), index);
    }

    // A new dictionary from QorDictionaryItem entries or pairs, in sequence order; a key already
    // present is skipped (the first occurrence wins). A null key (pointer, shared_ptr, or a handle
    // that reads as missing) throws engine::ArgumentNullError.
    template <std::ranges::input_range R>
    static auto ToDictionary(const R& list) {
        using Entry = detail::DictionaryEntry<std::ranges::range_value_t<R>>;
        using Key = typename Entry::Key;
        std::unordered_map<Key, typename Entry::Value> result;
        for (const auto& item : list) {
            const auto& key = Entry::KeyOf(item);
            if constexpr (detail::ObjectReference<Key>) {
                if (detail::IsNullReference(key))
                    throw engine::ArgumentNullError("A dictionary key cannot be null.");
            }
            result.try_emplace(key, Entry::ValueOf(item));
        }
        return result;
    }

    // One entry per source item, in order: the item seen as a T, or null when it is not one.
    template <typename T, typename U>
    static std::vector<T*> ConverItemToTypeT(const std::vector<U*>& source) {
        std::vector<T*> out;
        out.reserve(source.size());
        for (U* item : source) {
            if constexpr (std::is_convertible_v<U*, T*>)
                out.push_back(item);
            else
                out.push_back(dynamic_cast<T*>(item));
        }
        return out;
    }
    template <typename T, typename U>
    static std::vector<engine::Handle<T>> ConverItemToTypeT(const std::vector<engine::Handle<U>>& source) {
        std::vector<engine::Handle<T>> out;
        out.reserve(source.size());
        for (const auto& item : source) out.emplace_back(dynamic_cast<T*>(item.Get()));
        return out;
    }

    // A lazy sequence: every element of e in order, then value. e is walked only while the result is
    // walked, afresh at each walk (an lvalue e is referred to, not copied: it must outlive the result).
    template <std::ranges::viewable_range R>
    requires std::ranges::input_range<const std::views::all_t<R>>
    static detail::AppendView<std::views::all_t<R>> IEnumerable(
        R&& e, std::ranges::range_value_t<const std::views::all_t<R>> value) {
        return {std::views::all(std::forward<R>(e)), std::move(value)};
    }

    // Every element of e that is the very object toReplace (identity, not value equality) becomes
    // replacement; other elements and the order stay.
    template <detail::ObjectReference P>
    static void Replace(std::vector<P>& e, const std::type_identity_t<P>& toReplace,
                        const std::type_identity_t<P>& replacement) {
        for (P& item : e)
            if (detail::IsSameObject(item, toReplace)) item = replacement;
    }

    // Appends t to target unless target already holds an equal element (==); returns whether it was
    // added.
    template <typename C>
    requires requires(C& c, const std::ranges::range_value_t<C>& v) { c.push_back(v); }
    static bool AddIgnoreDuplicate(C& target, const std::ranges::range_value_t<C>& t) {
        for (const auto& item : target)
            if (item == t) return false;
        target.push_back(t);
        return true;
    }

private:
    static inline engine::WorldHandle<engine::Transform> tfHelper;
};

}  // namespace velmora
