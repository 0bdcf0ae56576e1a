/*
 * Replaces the global allocation functions so that tests can count heap allocations in the whole
 * program. Each form of new goes through one of two helpers that raise a shared counter and take
 * memory from the C heap, and each form of delete hands it back with free. Frees are not counted,
 * so the number only rises, and a test compares readings taken before and after.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Initialised at compile time, so allocations made by static constructors are counted as well.
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) noexcept {
    // Relaxed order is enough, since the counter guards no other data. Failed attempts count too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, which the throwing forms would take for a failure, so at
    // least one byte is asked for.
    return std::malloc(size ? size : 1);
}

// The over-aligned forms (routine frames use them) count too; aligned_alloc pairs with free().
void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at 16
    // become 32, and 0 bytes become 16.
    const std::size_t rounded = (size ? (size + align - 1) / align : 1) * align;
    return std::aligned_alloc(align, rounded);
}
}  // namespace

long testsupport::AllocationsSoFar() noexcept {
    return gAllocations.load(std::memory_order_relaxed);
}

// Every replaceable form that pairs with free(), so the sanitizer sees matching allocation kinds.
// These are the replacement functions themselves, so freeing what they allocated is the match the
// compiler's mismatch check cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // The throwing forms must never return null, so a failure becomes bad_alloc here; the nothrow
    // forms pass the null on.
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is not needed, because free finds it itself.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
// Memory from aligned_alloc goes back through plain free, so the alignment is ignored.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
