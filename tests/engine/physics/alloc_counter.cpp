/*
 * Replaces the program's global operator new and delete with malloc and free, so that allocations
 * between a start and a stop call can be counted. An atomic flag switches the counting and one
 * atomic counter serves all threads. Under AddressSanitizer the operators are left out and the
 * count stays 0, so callers must check availability first.
 */
#include "tests/engine/physics/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RECOIL_COUNT_ALLOCATIONS 0
#else
#define RECOIL_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gCount{0};
}  // namespace

namespace physics_test {
bool AllocationCountingAvailable() {
    return RECOIL_COUNT_ALLOCATIONS != 0;
}
void StartCountingAllocations() {
    // Reset before switching on, or an allocation from another thread in between would be lost.
    gCount = 0;
    gCounting = true;
}
long StopCountingAllocations() {
    gCounting = false;
    return gCount.load();
}
}  // namespace physics_test

#if RECOIL_COUNT_ALLOCATIONS
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (gCounting) ++gCount;
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (gCounting) ++gCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
