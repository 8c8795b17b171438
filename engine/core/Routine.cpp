/*
 * Chains nested routines: awaiting one stores the parent as its continuation and switches straight
 * into it, and its end switches back.
 */
#include "engine/core/Routine.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    std::coroutine_handle<> next = finished.promise().continuation;
    // An outermost routine has no continuation; the no-op coroutine returns control to whoever
    // resumed it.
    return next ? next : std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle) {
        handle.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept
{
    handle.promise().continuation = parent;
    return handle;
}

// The child's frame still exists here, suspended at its end, so its stored exception can be
// rethrown in the parent.
void Routine::await_resume()
{
    if (handle && handle.promise().exception) {
        std::rethrow_exception(handle.promise().exception);
    }
}

} // namespace engine
