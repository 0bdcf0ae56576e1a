#pragma once
// Asking the memory system early for bytes a caller will read soon, so that reads of many objects in
// a known order overlap their waits instead of queuing one behind the other. A hint only: nothing is
// read, no fault can happen, and the result of every later read is the same.
#include <cstddef>
#include <cstdint>

namespace engine {

constexpr std::size_t CacheLine = 64;

// Every cache line that [p, p + bytes) touches.
inline void PrefetchBytes(const void* p, std::size_t bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{CacheLine - 1};
    const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    for (std::uintptr_t line = first; line < end; line += CacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// The lines from `first` up to the end of `last`, two members of one object declared in that order.
template <typename A, typename B>
void PrefetchMembers(const A& first, const B& last) {
    const auto* begin = reinterpret_cast<const char*>(&first);
    const auto* end = reinterpret_cast<const char*>(&last) + sizeof(B);
    PrefetchBytes(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace engine
