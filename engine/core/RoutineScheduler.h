#pragma once
// RoutineScheduler runs the timed routines of all components: starts them, resumes them once a frame
// when their wait is over, and stops them (one, or all of a component's).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns an invalid handle if it ended there.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Resumes every routine whose wait is over, in start order.
    void Tick();
    // Destroys every routine frame (engine shutdown).
    void Clear();

    // Called by the waits from inside a running routine.
    void Suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double amount, std::function<bool()> condition);

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        detail::WaitKind kind = detail::WaitKind::FRAMES;
        int64_t suspendFrame = 0;
        double until = 0.0;
        std::function<bool()> condition;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

    bool IsReady(Entry& entry);
    void Resume(Entry& entry);
    void Kill(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries;
    Entry* current = nullptr;
    uint64_t nextId = 1;
    size_t deadCount = 0;
};

} // namespace engine
