#pragma once
// Counts every operator new of the benchmark binary (the global operators are replaced in
// alloc_counter.cpp).
namespace bench {
long long AllocationCount();
}
