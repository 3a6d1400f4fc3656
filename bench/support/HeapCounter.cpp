// The program's own operator new and delete, counting the bytes live on the heap: a benchmark
// that links this file reads what an open drawing holds and the most that was live meanwhile.
#include "bench/support/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

void Count(void* p) {
    const std::size_t now =
        gLive.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void Uncount(void* p) {
    if (p)
        gLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    Count(p);
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    void* p = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!p)
        throw std::bad_alloc();
    Count(p);
    return p;
}

} // namespace

// Out of line: seen through, the malloc inside would look mismatched with operator delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return Allocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Uncount(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    Uncount(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Uncount(p);
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncount(p);
    std::free(p);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Uncount(p);
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Uncount(p);
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Uncount(p);
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Uncount(p);
    std::free(p);
}

namespace bench {

std::size_t HeapLive() {
    return gLive.load();
}

std::size_t HeapPeak() {
    return gPeak.load();
}

void ResetHeapPeak() {
    gPeak.store(gLive.load());
}

} // namespace bench
