#pragma once
// Counts every operator new of the benchmark binary (the global operators are replaced in
// alloc_counter.cpp).
namespace bench {
long long AllocationCount();
// While on, every allocation also prints its call stack to stderr (to find what allocates in a
// frame that should not); turned on by the benchmarks when BENCH_TRACE_ALLOCATIONS is set.
void TraceAllocations(bool on);
}  // namespace bench
