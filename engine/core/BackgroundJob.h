#pragma once
// BackgroundJob is one piece of work made ahead of time on a worker thread, or by the first thread
// that needs its result before a worker got to it (so waiting never takes longer than doing it).
// WorkerPool runs queued jobs on a few threads. The work must only touch what it owns or what its
// owner keeps alive until the job is done or cancelled.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work) : work(std::move(work)) {}

    // Returns once the work has been done: runs it here unless a worker has already started it, in
    // which case it waits. Nothing when cancelled.
    void Finish();
    // Runs the work here if nobody has started it; returns at once otherwise (the pool's threads).
    void RunIfQueued();
    // The work will not run (if it has not started) or has finished (if it had).
    void Cancel();
    bool IsDone() const;

private:
    enum class State { QUEUED, RUNNING, DONE, CANCELLED };
    void RunClaimed();

    mutable std::mutex mutex;
    std::condition_variable finished;
    State state = State::QUEUED;
    std::function<void()> work;
};

class WorkerPool {
public:
    // The process's pool: one thread fewer than the machine has cores, at least one, at most eight.
    static WorkerPool& Shared();

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // In submission order.
    void Submit(std::shared_ptr<BackgroundJob> job);
    size_t ThreadCount() const { return threads.size(); }

private:
    void Work();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<BackgroundJob>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace engine
