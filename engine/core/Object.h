#pragma once
// Engine objects and weak handles.
//
// Contract:
// - Every engine Object (scene objects and components) has a name and a 32-bit instance id. Ids grow
//   from 1 and are not reused within a run (only after 2^31 - 1 objects would they start again at 1).
// - A Handle<T> is a weak reference: a slot index and a generation. It reads as missing (Get() is
//   null, bool false) from the moment its object is torn down (a deferred Destroy reaches the
//   end-of-frame flush, or DestroyImmediate runs). Slots are reused with a new generation, so a stale
//   handle can never reach another object. Dereferencing a missing handle with -> or * throws
//   MissingReferenceError; it never touches freed memory.
// - Pointers returned by engine calls are for immediate use; keep a Handle to hold on to an object.
// - Handles are plain values: copy, compare (same object and generation) and hash them freely.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SlotMap.h"

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object;

// The process-wide table from slots to live objects: one slot map, so an object's handle goes stale
// exactly as every other engine id does. It is process-wide rather than per World because a handle must
// resolve without knowing its World; a World tears down all its objects before it goes, so a handle kept
// from an earlier World reads as missing all the same.
class ObjectRegistry {
public:
    static constexpr std::uint32_t NoSlot = SlotId::NoIndex;

    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        Object* const* o = Table().Get(SlotId{slot, generation});
        return o ? *o : nullptr;
    }
    // Asks the memory system for the slot's line ahead of a lookup (see SlotMap::Prefetch).
    static void Prefetch(std::uint32_t slot) { Table().Prefetch(slot); }

private:
    friend class Object;
    static SlotMap<Object*>& Table() {
        static SlotMap<Object*> table;
        return table;
    }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int32_t GetInstanceID() const { return _instanceId; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // False once the object has been torn down (its handles read as missing).
    bool IsAlive() const { return _slot != ObjectRegistry::NoSlot; }
    // True from Destroy() until the flush, and after it.
    bool IsDestroyRequested() const { return _destroyRequested; }

    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

protected:
    explicit Object(std::string name = {});

private:
    friend class World;
    friend class GameObject;
    void Unregister();

    std::uint32_t _slot;
    std::uint32_t _generation;
    std::int32_t _instanceId;
    bool _destroyRequested = false;
    std::string _name;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        const Object* o = nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            o = object;
        else
            o = dynamic_cast<const Object*>(object);
        if (o && o->IsAlive()) {
            _slot = o->Slot();
            _generation = o->Generation();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : Handle(other.Get()) {
        if (!other) {
            _slot = other.RawSlot();
            _generation = other.RawGeneration();
        }
    }

    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(ObjectRegistry::Lookup(_slot, _generation));
        } else {
            return dynamic_cast<T*>(ObjectRegistry::Lookup(_slot, _generation));
        }
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        _slot = ObjectRegistry::NoSlot;
        _generation = 0;
    }
    // Whether the handle was ever given an object (alive or not).
    bool IsSet() const { return _slot != ObjectRegistry::NoSlot; }

    // An identity key for hashing and delegate identity: unique per object for the whole run.
    std::uint64_t Key() const { return SlotId{_slot, _generation}.Key(); }
    std::uint32_t RawSlot() const { return _slot; }
    std::uint32_t RawGeneration() const { return _generation; }

    template <typename U>
    friend bool operator==(const Handle& a, const Handle<U>& b) {
        return a.Key() == b.Key();
    }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b && (b || !a); }

private:
    T& Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError("The object of type " + std::string(typeid(T).name()) +
                                        " has been destroyed but you are still trying to access it.");
        return *p;
    }

    std::uint32_t _slot = ObjectRegistry::NoSlot;
    std::uint32_t _generation = 0;
};

}  // namespace engine

template <typename T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.Key());
    }
};
