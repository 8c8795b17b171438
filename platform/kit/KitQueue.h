#pragma once
// The kits' way back onto the main thread: replies and notifications are posted here from any thread
// and run in the input phase of a later frame (KitSystem drains the queue before any Start), never
// inside the call that asked. Delays count frames, not wall time, so seeded headless runs repeat.

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::kit {

// Responsibility: holds callbacks posted from any thread until the frame they are due in.
class KitQueue {
public:
    using Callback = std::function<void()>;

    // The queue every kit posts to (drained by KitSystem).
    static KitQueue& Main();

    // Runs at the next drain. Thread-safe.
    void Post(Callback callback);
    // Runs at the drain `frames` frames from now; 0 and 1 both mean the next frame. Thread-safe.
    void PostAfterFrames(int frames, Callback callback);

    // Runs, in posting order, every callback due this frame; what they post waits for a later drain.
    // A callback that throws is logged and the rest still run. Returns how many ran.
    size_t Drain();

    size_t Pending() const;
    // Drops everything pending (engine shutdown, test set-up).
    void Clear();
    // Drains made so far: the queue's frame counter.
    uint64_t Frame() const;
    // True on the thread that drains the queue (the main thread once the first drain ran; before that,
    // the thread that made the queue).
    bool IsDrainThread() const;

private:
    struct Entry {
        uint64_t due;
        uint64_t serial;
        Callback callback;
    };

    mutable std::mutex mutex;
    std::vector<Entry> entries;
    uint64_t frame = 0;
    uint64_t nextSerial = 0;
    std::thread::id drainThread = std::this_thread::get_id();
};

} // namespace platform::kit
