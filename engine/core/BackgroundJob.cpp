/*
 * Runs each job's work at most once, on whichever thread claims it first. The claim is the step
 * from QUEUED to RUNNING under the job's mutex, made by Finish or RunIfQueued before they call
 * RunClaimed. The pool queues shared pointers, and a worker that pops a job already claimed or
 * cancelled passes over it.
 */
#include "engine/core/BackgroundJob.h"

#include <algorithm>
#include <exception>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

// The caller must have set RUNNING and released the mutex. Work that throws still ends as DONE, so
// waiters are not left hanging.
void BackgroundJob::RunClaimed()
{
    try {
        work();
    } catch (const std::exception& e) {
        log::Error("A background job failed: {}", e.what());
    } catch (...) {
        log::Error("A background job failed");
    }
    std::lock_guard lock(mutex);
    state = State::DONE;
    // Frees whatever the work captured, even if the job object lives on.
    work = nullptr;
    finished.notify_all();
}

void BackgroundJob::Finish()
{
    std::unique_lock lock(mutex);
    if (state == State::QUEUED) {
        state = State::RUNNING;
        // RunClaimed locks the same non-recursive mutex, so it must be free by then.
        lock.unlock();
        RunClaimed();
        return;
    }
    finished.wait(lock, [this] { return state == State::DONE || state == State::CANCELLED; });
}

void BackgroundJob::RunIfQueued()
{
    {
        std::lock_guard lock(mutex);
        if (state != State::QUEUED) {
            return;
        }
        state = State::RUNNING;
    }
    RunClaimed();
}

void BackgroundJob::Cancel()
{
    std::unique_lock lock(mutex);
    if (state == State::QUEUED) {
        state = State::CANCELLED;
        work = nullptr;
        return;
    }
    // Running work is waited for, so the work must not cancel its own job.
    finished.wait(lock, [this] { return state == State::DONE || state == State::CANCELLED; });
}

bool BackgroundJob::IsDone() const
{
    std::lock_guard lock(mutex);
    return state == State::DONE;
}

WorkerPool& WorkerPool::Shared()
{
    // 16 cores clamp to 9 and give 8 threads; an unknown count of 0 clamps to 2 and gives 1.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1);
    return pool;
}

WorkerPool::WorkerPool(unsigned count)
{
    for (unsigned i = 0; i < std::max(count, 1u); ++i) {
        threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker about to sleep cannot miss it.
        stopping = true;
        queue.clear(); // jobs not started stay for their owners to finish or cancel
    }
    wake.notify_all();
    for (std::thread& t : threads) {
        t.join();
    }
}

void WorkerPool::Submit(std::shared_ptr<BackgroundJob> job)
{
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void WorkerPool::Work()
{
    // Below the main thread: work made ahead of time must not slow the frames it is made for.
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    for (;;) {
        std::shared_ptr<BackgroundJob> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) {
                return;
            }
            job = std::move(queue.front());
            queue.pop_front();
        }
        // Called without the pool's lock, so other workers can take jobs meanwhile.
        job->RunIfQueued();
    }
}

} // namespace engine
