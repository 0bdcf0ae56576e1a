#pragma once
// A first-in-first-out queue over one ring of storage, for the pools' free lists.
//
// Contract:
// - push_back adds at the back, pop_front removes the front; iteration and operator[] go from the
//   front (index 0, the oldest entry) to the back, across the end of the storage when the ring wraps.
// - The storage only grows, doubling when full (the entries keep their order); pop_front and clear
//   never give it back, so a queue that has held n entries takes and returns up to n entries without
//   allocating. A popped or cleared slot is reset to a default value, so it holds on to nothing.
// - front, pop_front and operator[] need an entry there (as std::deque's do).
// - Positions: each entry gets the number of entries pushed before it as its position, and keeps it
//   while it is queued (wrapping and growing keep it). AtPosition(p) is the entry at position p, or
//   nullptr once it has left the queue (popped or cleared); positions are never given twice.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmora {

template <typename T>
class RingQueue {
public:
    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iterator() = default;
        reference operator*() const { return (*_queue)[_index]; }
        pointer operator->() const { return &(*_queue)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_index;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }

    private:
        friend class RingQueue;
        using Queue = std::conditional_t<Const, const RingQueue, RingQueue>;
        Iterator(Queue* queue, std::size_t index) : _queue(queue), _index(index) {}
        Queue* _queue = nullptr;
        std::size_t _index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }
    std::size_t capacity() const { return _ring.size(); }

    T& operator[](std::size_t i) { return _ring[Wrap(_head + i)]; }
    const T& operator[](std::size_t i) const { return _ring[Wrap(_head + i)]; }
    T& front() { return _ring[_head]; }
    const T& front() const { return _ring[_head]; }

    // The position the next push_back gives its entry.
    std::uint64_t EndPosition() const { return _popped + _count; }
    T* AtPosition(std::uint64_t position) {
        if (position < _popped || position - _popped >= _count) return nullptr;
        return &(*this)[static_cast<std::size_t>(position - _popped)];
    }

    void push_back(T value) {
        if (_count == _ring.size()) Grow();
        _ring[Wrap(_head + _count)] = std::move(value);
        ++_count;
    }
    void pop_front() {
        _ring[_head] = T{};
        _head = Wrap(_head + 1);
        --_count;
        ++_popped;
    }
    void clear() {
        while (_count > 0) pop_front();
        _head = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, _count}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _count}; }

private:
    // The capacity is a power of two, so wrapping is a mask.
    std::size_t Wrap(std::size_t i) const { return i & (_ring.size() - 1); }

    void Grow() {
        std::vector<T> bigger(_ring.empty() ? 16 : _ring.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move((*this)[i]);
        _ring = std::move(bigger);
        _head = 0;
    }

    std::vector<T> _ring;
    std::size_t _head = 0;
    std::size_t _count = 0;
    std::uint64_t _popped = 0;  // entries that have left the queue: the front's position
};

}  // namespace velmora
