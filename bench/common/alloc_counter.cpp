/*
 * Replaces the global operator new and delete with malloc and free, adding to an atomic count on
 * the way. The array and non-throwing forms of new here end in the plain one, so one request adds
 * one. While tracing is on, a request also writes its size and call stack to standard error.
 */
#include "bench/common/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gTrace{false};
thread_local bool gInTrace = false;

void Trace(std::size_t size) {
    // Anything below that allocates through operator new would come back here without end; the
    // flag is per thread, so other threads still trace.
    if (gInTrace) return;
    gInTrace = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    char line[64];
    int len = 0;
    // The line is built by hand in a stack buffer so that printing needs no allocation.
    for (const char* p = "allocation of "; *p; ++p) line[len++] = *p;
    char digits[24];
    int d = 0;
    // Digits come out lowest first (120 gives 0, 2, 1) and are copied back in reverse; do-while
    // gives size 0 its one digit.
    do {
        digits[d++] = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size && d < 24);
    while (d) line[len++] = digits[--d];
    line[len++] = '\n';
    (void)!write(2, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames, n, 2);
    gInTrace = false;
}
}  // namespace

namespace bench {
long long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
void TraceAllocations(bool on) {
    gTrace.store(on, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTrace.load(std::memory_order_relaxed)) Trace(size);
    // malloc(0) may return null, which would look like a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The non-throwing forms (std::stable_sort's buffer comes from one) count the same.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
