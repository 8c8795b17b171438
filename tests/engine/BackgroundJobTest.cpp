/*
 * Checks that a background job runs at most once, whether a pool worker or the thread that needs
 * its result gets to it first. Finish runs a job nobody has started and waits for one under way,
 * RunIfQueued does nothing once a job has run or been cancelled, and Cancel keeps a queued job
 * from running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/BackgroundJob.h"

using engine::BackgroundJob;
using engine::WorkerPool;

namespace {

TEST(BackgroundJobTest, WhoeverNeedsItFirstRunsItOnceUnlessCancelled)
{
    std::thread::id ranOn;
    int runs = 0;
    BackgroundJob job([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    EXPECT_FALSE(job.IsDone());
    job.Finish(); // nobody started it: it runs here
    job.Finish();
    job.RunIfQueued();
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    bool cancelledRan = false;
    BackgroundJob cancelled([&] { cancelledRan = true; });
    cancelled.Cancel();
    cancelled.Finish();
    cancelled.RunIfQueued();
    EXPECT_FALSE(cancelledRan);
    // A cancelled job never counts as done, so IsDone alone cannot tell it from one still waiting.
    EXPECT_FALSE(cancelled.IsDone());
}

TEST(BackgroundJobTest, PoolRunsEveryJobOnceWhileOwnersFinishSomeInPlace)
{
    WorkerPool pool(3);
    // The counters are atomic because workers and the test thread add to them. The vector keeps
    // its size, so references into it stay valid.
    std::vector<std::atomic<int>> runs(200);
    std::vector<std::shared_ptr<BackgroundJob>> jobs;
    for (size_t i = 0; i < runs.size(); ++i) {
        jobs.push_back(std::make_shared<BackgroundJob>([&runs, i] { runs[i].fetch_add(1); }));
        pool.Submit(jobs.back());
    }
    // From the back: mostly not started yet, so the owner runs them; the rest it waits for.
    for (size_t i = jobs.size(); i-- > 0;) {
        // Once Finish has returned for every job, the counts are final. It also means no job can
        // touch runs after the test, although runs is destroyed before the pool.
        jobs[i]->Finish();
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].load(), 1) << i;
    }
}

} // namespace
