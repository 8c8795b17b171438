#pragma once
// Counts the bytes held through the global operator new of the test binary that links
// AllocationCounter.cpp (the *AllocationTest.cpp suites), so that a test can bound the peak memory
// of a call without timing anything.

#include <cstddef>
#include <functional>

namespace test::alloc {

// Bytes allocated through operator new and not yet freed.
size_t Current();
// The highest Current() reached while `call` ran, less Current() when it started.
size_t PeakDuring(const std::function<void()>& call);

} // namespace test::alloc
