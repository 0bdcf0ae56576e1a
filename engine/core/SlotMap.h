#pragma once
// A slot map: values in stable slots, named by ids that go stale when their value is erased.
//
// Contract:
// - Insert returns an id {index, generation}; Get(id) gives the value while it lives, nullptr once it
//   is erased. A slot freed by Erase is reused (most recently freed first) under a new generation, so
//   a stale id never reaches the value that took its slot.
// - Generations start at 1 (0 is never valid, so a default id reads as missing). A slot whose
//   generation has been used up (2^32 - 1 reuses) is retired, never handed out again: no id can ever
//   name two values.
// - Values never move while they live: a pointer from Get stays good until that value is erased.
//   Erasing while iterating over indices (0 .. SlotCount()) is safe; a value inserted meanwhile may or
//   may not be visited.
// - A slot is the value, its generation and a flag, with no padding between them beyond the value's
//   own alignment (a pointer's slot is 16 bytes), so lookups of many ids touch few cache lines.
// - Prefetch(index) asks the memory system for a slot's line ahead of a lookup; it reads nothing and
//   does nothing for an index past the end.
// - Ids are plain values: copy, compare and hash them (Key() is unique per value for the whole run).
// - Not thread-safe; the engine uses it from the main thread only.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

struct SlotId {
    static constexpr std::uint32_t NoIndex = 0xffffffffu;
    std::uint32_t Index = NoIndex;
    std::uint32_t Generation = 0;

    bool IsSet() const { return Index != NoIndex; }
    std::uint64_t Key() const { return (static_cast<std::uint64_t>(Generation) << 32) | Index; }
    friend bool operator==(const SlotId&, const SlotId&) = default;
};

template <typename T>
class SlotMap {
public:
    template <typename... Args>
    SlotId Emplace(Args&&... args) {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        Slot& s = _slots[index];
        s.Emplace(std::forward<Args>(args)...);
        ++_size;
        return {index, s.Generation};
    }
    SlotId Insert(T value) { return Emplace(std::move(value)); }

    T* Get(SlotId id) {
        if (id.Index >= _slots.size()) return nullptr;
        Slot& s = _slots[id.Index];
        return s.Generation == id.Generation && s.Has ? s.Ptr() : nullptr;
    }
    const T* Get(SlotId id) const { return const_cast<SlotMap*>(this)->Get(id); }
    bool Contains(SlotId id) const { return Get(id) != nullptr; }

    // Erases the value; false when the id was already stale.
    bool Erase(SlotId id) {
        if (!Contains(id)) return false;
        Slot& s = _slots[id.Index];
        s.Reset();
        --_size;
        if (++s.Generation != 0) _free.push_back(id.Index);  // a used-up slot stays retired
        return true;
    }

    // The live value in slot index, or nullptr; with IdAt, for walking every slot.
    T* AtIndex(std::uint32_t index) {
        return index < _slots.size() && _slots[index].Has ? _slots[index].Ptr() : nullptr;
    }
    void Prefetch(std::uint32_t index) const {
        if (index < _slots.size()) __builtin_prefetch(&_slots[index]);
    }
    SlotId IdAt(std::uint32_t index) const { return {index, _slots[index].Generation}; }
    std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(_slots.size()); }
    std::size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }

    void Clear() {
        for (std::uint32_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].Has) Erase(IdAt(i));
    }

private:
    // The value is built in place in Storage while Has holds.
    struct Slot {
        alignas(T) unsigned char Storage[sizeof(T)];
        std::uint32_t Generation = 1;
        bool Has = false;

        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { Reset(); }
        T* Ptr() { return std::launder(reinterpret_cast<T*>(Storage)); }
        template <typename... Args>
        void Emplace(Args&&... args) {
            ::new (static_cast<void*>(Storage)) T(std::forward<Args>(args)...);
            Has = true;
        }
        void Reset() {
            if (!Has) return;
            Has = false;
            Ptr()->~T();
        }
    };
    // Slots in chunks of a power-of-two count: growing never moves a value, and finding a slot is a
    // shift and a mask (lookups sit on per-frame paths).
    class Slots {
    public:
        Slot& operator[](std::uint32_t index) { return _chunks[index >> kShift][index & kMask]; }
        const Slot& operator[](std::uint32_t index) const { return _chunks[index >> kShift][index & kMask]; }
        std::uint32_t size() const { return _size; }
        void emplace_back() {
            if ((_size & kMask) == 0) _chunks.push_back(std::make_unique<Slot[]>(kChunk));
            ++_size;
        }

    private:
        static constexpr std::uint32_t kShift = 6;
        static constexpr std::uint32_t kChunk = 1u << kShift;
        static constexpr std::uint32_t kMask = kChunk - 1;
        std::vector<std::unique_ptr<Slot[]>> _chunks;
        std::uint32_t _size = 0;
    };
    Slots _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _size = 0;

    template <typename>
    friend struct SlotMapTestAccess;
};

}  // namespace engine
