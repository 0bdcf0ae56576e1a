#include "engine/scene/Component.h"

#include <cstdlib>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

// Sizes up to MaxPooled bytes, in steps of Granule, each with a free list threaded through its
// blocks; blocks are cut from chunks that live as long as the process (freed blocks are reused).
// Chunks double from FirstChunk to LastChunk bytes per size, so a few components cost little and
// many lie in long runs.
constexpr std::size_t Granule = 16;
constexpr std::size_t MaxPooled = 1024;
constexpr std::size_t FirstChunk = 16 * 1024;
constexpr std::size_t LastChunk = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* Next;
};

struct SizeClass {
    FreeBlock* Free = nullptr;
    char* Cursor = nullptr;
    char* End = nullptr;
    std::size_t NextChunk = FirstChunk;
};

SizeClass* Classes() {
    static SizeClass classes[MaxPooled / Granule + 1];
    return classes;
}

// A chunk of the largest size is one huge page where the system offers them: a scene of many
// objects then spans a few address translations instead of one per 4 KiB, so walking it (a frame
// phase, a pool's oldest instance) does not wait on the translation of each object's page.
void* NewChunk(std::size_t bytes) {
#if defined(__linux__)
    if (bytes == LastChunk) {
        void* p = std::aligned_alloc(LastChunk, bytes);
        if (!p) throw std::bad_alloc();
        madvise(p, bytes, MADV_HUGEPAGE);  // a hint: refused, the chunk is plain pages
        return p;
    }
#endif
    return ::operator new(bytes);
}

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule;
}

}  // namespace

void* detail::PoolAllocate(std::size_t size) {
    if (!Pooled || size > MaxPooled) return ::operator new(size);
    const std::size_t k = ClassOf(size);
    SizeClass& c = Classes()[k];
    if (FreeBlock* b = c.Free) {
        c.Free = b->Next;
        return b;
    }
    const std::size_t bytes = k * Granule;
    if (c.Cursor == nullptr || static_cast<std::size_t>(c.End - c.Cursor) < bytes) {
        c.Cursor = static_cast<char*>(NewChunk(c.NextChunk));
        c.End = c.Cursor + c.NextChunk;
        if (c.NextChunk < LastChunk) c.NextChunk *= 2;
    }
    void* p = c.Cursor;
    c.Cursor += bytes;
    return p;
}

void detail::PoolFree(void* p, std::size_t size) {
    if (!p) return;
    if (!Pooled || size > MaxPooled) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = Classes()[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(p);
    b->Next = c.Free;
    c.Free = b;
}

void* Component::operator new(std::size_t size) {
    return detail::PoolAllocate(size);
}

void Component::operator delete(void* p, std::size_t size) {
    detail::PoolFree(p, size);
}

}  // namespace engine
