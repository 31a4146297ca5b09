#pragma once
// Counts heap allocations made through operator new while counting is on (not under the sanitizers,
// which bring their own allocator).
namespace physics_test {
bool AllocationCountingAvailable();
void StartCountingAllocations();
long StopCountingAllocations();
}  // namespace physics_test
