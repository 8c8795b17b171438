/*
 * Replaces the global operator new and delete so that the listed forms go through Allocate and
 * Release, which keep a running total and its highest value in two atomics. PeakDuring restarts
 * the peak from the current total, so its calls must not nest or overlap.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<size_t> current{0};
std::atomic<size_t> peak{0};

void* Allocate(size_t size)
{
    // malloc(0) may return null, which would be taken for a failed allocation.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        return nullptr;
    }
    // Counts the block's usable size, not the requested one, because Release can ask for the same
    // figure again from the pointer alone.
    const size_t now = current.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this thread's total is stored or
    // another thread has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Release(void* p)
{
    if (p != nullptr) {
        current.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}

} // namespace

namespace test::alloc {

size_t Current()
{
    return current.load(std::memory_order_relaxed);
}

size_t PeakDuring(const std::function<void()>& call)
{
    const size_t start = Current();
    peak.store(start, std::memory_order_relaxed);
    call();
    const size_t highest = peak.load(std::memory_order_relaxed);
    return highest > start ? highest - start : 0;
}

} // namespace test::alloc

void* operator new(size_t size)
{
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
