/*
 * Keeps coroutine routines in start order and drives them from Tick. Start runs a routine up to
 * its first wait; the wait calls Suspend, which records on the current entry what it waits for,
 * and later Ticks test that with IsReady and call Resume. Kill destroys the coroutine frame but
 * leaves a dead entry in the list, so loops in progress stay valid until Compact erases it. Kill
 * also writes to the owner's routineCount, so an owner must outlive its live entries.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// Passes a wait on to the current engine's scheduler, which knows from `current` which routine is
// asking.
void SuspendRunningRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> condition)
{
    Engine* e = Engine::Current();
    if (e == nullptr) {
        throw std::logic_error("a routine wait needs a running Engine");
    }
    e->Routines().Suspend(leaf, kind, amount, std::move(condition));
}
} // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = &owner;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    // The pointer stays valid if the routine starts others and the vector grows, because each
    // entry has its own heap allocation.
    Entry* raw = entry.get();
    entries.push_back(std::move(entry));
    ++owner.routineCount;
    Resume(*raw);
    return raw->dead ? RoutineHandle{} : RoutineHandle{raw->id};
}

void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double amount,
                               std::function<bool()> condition)
{
    if (current == nullptr) {
        // Awaited outside a started routine (a Routine that was never given to StartRoutine).
        throw std::logic_error("a routine wait was awaited outside a started routine");
    }
    // The leaf is the coroutine that awaited, possibly nested inside the root; Resume must
    // continue there, while the root decides when the whole routine is done.
    current->leaf = leaf;
    current->kind = kind;
    current->suspendFrame = Time::FrameCount();
    current->condition = std::move(condition);
    switch (kind) {
    case detail::WaitKind::GAME_SECONDS:
        current->until = Time::GameTimeAsDouble() + amount;
        break;
    case detail::WaitKind::REAL_SECONDS:
        current->until = Time::RealTimeAsDouble() + amount;
        break;
    case detail::WaitKind::FRAMES:
        // At least one frame: waiting 0 from frame 10 resumes on frame 11, waiting 3 on frame 13.
        current->until = amount < 1.0 ? 1.0 : amount;
        break;
    case detail::WaitKind::CONDITION:
        current->until = 0.0;
        break;
    }
}

bool RoutineScheduler::IsReady(Entry& entry)
{
    int64_t frame = Time::FrameCount();
    // Never ready in the frame it suspended in, so even a wait of zero seconds or an already true
    // condition yields until a later frame.
    if (frame <= entry.suspendFrame) {
        return false;
    }
    // Summed frame times can land a hair below the target; the tolerance spares the routine an
    // extra frame of waiting.
    constexpr double EPSILON = 1e-9;
    switch (entry.kind) {
    case detail::WaitKind::FRAMES:
        return static_cast<double>(frame - entry.suspendFrame) >= entry.until;
    case detail::WaitKind::GAME_SECONDS:
        return Time::GameTimeAsDouble() + EPSILON >= entry.until;
    case detail::WaitKind::REAL_SECONDS:
        return Time::RealTimeAsDouble() + EPSILON >= entry.until;
    case detail::WaitKind::CONDITION:
        return !entry.condition || entry.condition();
    }
    return true;
}

void RoutineScheduler::Resume(Entry& entry)
{
    // Routines can nest: one that starts another from its body must become current again when the
    // inner call returns.
    Entry* previous = current;
    current = &entry;
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    current = previous;

    // Exceptions end up in the promise, not here, so a failed routine also counts as done and is
    // logged before Kill destroys the promise.
    if (entry.root.done()) {
        if (entry.root.promise().exception) {
            GameObject* o = entry.owner->GetGameObject();
            try {
                std::rethrow_exception(entry.root.promise().exception);
            } catch (const std::exception& e) {
                log::Error("Exception in a routine of '{}' ({}): {}", o != nullptr ? o->Path() : std::string("?"),
                           entry.owner->TypeName(), e.what());
            } catch (...) {
                log::Error("Exception in a routine of '{}' ({})", o != nullptr ? o->Path() : std::string("?"),
                           entry.owner->TypeName());
            }
        }
        Kill(entry);
    } else if (entry.stopRequested) {
        Kill(entry);
    }
}

void RoutineScheduler::Kill(Entry& entry)
{
    if (entry.dead) {
        return;
    }
    // Marked dead before the frame is destroyed: destructors of the routine's locals run in
    // destroy() and may call Stop, which then passes over this entry.
    entry.dead = true;
    ++deadCount;
    --entry.owner->routineCount;
    Routine::Handle root = std::exchange(entry.root, {});
    entry.condition = nullptr;
    if (root) {
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!handle.IsValid()) {
        return;
    }
    for (auto& e : entries) {
        if (e->id == handle.id && !e->dead) {
            // A coroutine may only be destroyed while suspended, so a routine stopping itself is
            // just flagged; Resume kills it at its next wait.
            if (e->running) {
                e->stopRequested = true;
            } else {
                Kill(*e);
            }
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component& owner)
{
    if (owner.routineCount <= 0) {
        return;
    }
    for (auto& e : entries) {
        if (e->owner == &owner && !e->dead) {
            if (e->running) {
                e->stopRequested = true;
            } else {
                Kill(*e);
            }
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    for (const auto& e : entries) {
        if (e->id == handle.id) {
            // False as soon as a stop is requested, even though the body still runs on to its next
            // wait.
            return !e->dead && !e->stopRequested;
        }
    }
    return false;
}

size_t RoutineScheduler::Count() const { return entries.size() - deadCount; }

void RoutineScheduler::Tick()
{
    // Routines started during this pass land beyond `count`; they have already run to their first
    // wait and are first checked in the next Tick. Indexing, unlike iterators, survives the vector
    // growing.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.dead || e.running) {
            continue;
        }
        GameObject* o = e.owner->GetGameObject();
        if (e.owner->IsDestroyRequested() || o == nullptr || o->IsDestroyRequested()) {
            // Left alone, neither resumed nor killed here, once the owner or its object is due for
            // destruction.
            continue;
        }
        if (!e.owner->IsEnabled() || !o->ActiveInHierarchy()) {
            Kill(e); // stopped with its owner; a safety net for paths that bypass OnDisable
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(e);
        } catch (const std::exception& ex) {
            log::Error("Exception in a routine's wait condition of '{}' ({}): {}", o->Path(), e.owner->TypeName(),
                       ex.what());
            Kill(e);
            continue;
        }
        if (ready) {
            Resume(e);
        }
    }
    Compact();
}

void RoutineScheduler::Compact()
{
    // While a routine runs, Resume and perhaps Start still hold references to entries, so erasing
    // waits for a later call.
    if (deadCount == 0 || current != nullptr) {
        return;
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    deadCount = 0;
}

void RoutineScheduler::Clear()
{
    for (auto& e : entries) {
        // A running routine cannot be destroyed from inside itself, so its entry is kept.
        if (!e->dead && !e->running) {
            Kill(*e);
        }
    }
    Compact();
}

} // namespace engine
