#pragma once
// Routine is a timed routine: a C++20 coroutine that a component starts and the engine resumes once
// per frame, after the updates, when what it waits for has come. Write one as a member function
// returning engine::Routine and co_await one of the waits below (or another Routine, which runs as a
// nested step). Routines are stopped when their component is disabled or destroyed, so `this` stays
// valid inside them. Don't write them as capturing lambdas: the lambda object dies first.
//
//     engine::Routine Fader::HideLater()
//     {
//         co_await engine::WaitSeconds(0.5f);   // game time
//         co_await engine::WaitFrames(4);
//         co_await engine::WaitUntil([this] { return ready; });
//         GetGameObject()->SetActive(false);
//     }
//     ... StartRoutine(HideLater());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }

    // co_await of a Routine inside another: runs it to its end as a nested step; its exception
    // comes out of the co_await.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

    // The scheduler takes the frame over.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identifies a started routine for StopRoutine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { FRAMES, GAME_SECONDS, REAL_SECONDS, CONDITION };
// Parks the running routine (its innermost coroutine `leaf`) until the wait is over.
void SuspendRunningRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> condition);

struct WaitAwaiter {
    WaitKind kind;
    double amount;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> leaf) { SuspendRunningRoutine(leaf, kind, amount, std::move(condition)); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes in the first frame whose game time is at least `seconds` later (never the same frame).
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {detail::WaitKind::GAME_SECONDS, seconds, {}}; }
// The same in real time, unaffected by the time scale.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) { return {detail::WaitKind::REAL_SECONDS, seconds, {}}; }
// Resumes `frames` frames later (1: the next frame).
inline detail::WaitAwaiter WaitFrames(int frames) { return {detail::WaitKind::FRAMES, static_cast<double>(frames), {}}; }
inline detail::WaitAwaiter NextFrame() { return WaitFrames(1); }
// Checked once a frame from the next frame on; resumes in the first frame where it holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return {detail::WaitKind::CONDITION, 0.0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

} // namespace engine
