#pragma once

// Counts every heap allocation of the program that links tests/support/CountingAllocator.cpp, which
// replaces the global allocation functions. Tests and benchmarks use it to see whether a steady-state
// frame allocates. Link that source into a program once; it is the program's only operator new.
namespace LoomTest {

// Allocations made so far by the whole program (all threads).
long long HeapAllocations();

} // namespace LoomTest
