/*
 * Keeps callbacks with the frame they fall due in and a serial number for posting order. Posting
 * appends under the mutex; Drain advances the frame, takes the due entries out and runs them after
 * unlocking, so a callback may post to, clear or query the queue without deadlock.
 */
#include "platform/kit/KitQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace platform::kit {

KitQueue& KitQueue::Main()
{
    static KitQueue queue;
    return queue;
}

void KitQueue::Post(Callback callback)
{
    PostAfterFrames(1, std::move(callback));
}

void KitQueue::PostAfterFrames(int frames, Callback callback)
{
    // Calling an empty std::function would throw at the drain.
    if (!callback) {
        return;
    }
    std::lock_guard lock(mutex);
    // At frame 5, a wait of 3 gives due 8: the third drain from now runs it.
    uint64_t wait = frames < 1 ? 1 : static_cast<uint64_t>(frames);
    entries.push_back(Entry{frame + wait, nextSerial++, std::move(callback)});
}

size_t KitQueue::Drain()
{
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex);
        drainThread = std::this_thread::get_id();
        ++frame;
        // Entries still waiting move to the front in order; the due ones form the tail that is cut
        // off.
        auto split = std::stable_partition(entries.begin(), entries.end(),
                                           [this](const Entry& e) { return e.due > frame; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries.end()));
        entries.erase(split, entries.end());
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    for (Entry& entry : due) {
        try {
            entry.callback();
        } catch (const std::exception& e) {
            engine::log::Error("Kit callback failed: {}", e.what());
        } catch (...) {
            engine::log::Error("Kit callback failed");
        }
    }
    return due.size();
}

size_t KitQueue::Pending() const
{
    std::lock_guard lock(mutex);
    return entries.size();
}

// Callbacks that a running Drain has already taken out still run.
void KitQueue::Clear()
{
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex);
        dropped.swap(entries);
    }
    // Destroyed outside the lock: a callback's captures may post or clear again.
}

uint64_t KitQueue::Frame() const
{
    std::lock_guard lock(mutex);
    return frame;
}

bool KitQueue::IsDrainThread() const
{
    std::lock_guard lock(mutex);
    return drainThread == std::this_thread::get_id();
}

} // namespace platform::kit
