/*
 * Checks how KitQueue carries callbacks from any thread to the thread that drains it, and how Bind
 * and Listeners tie callbacks to the lifetime of their owners. Posted work waits for a later Drain
 * and runs there in posting order. With KitSystem installed, each engine step drains the main
 * queue before new components start.
 */
#include "platform/kit/KitQueue.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/kit/KitCallback.h"
#include "platform/kit/KitSystem.h"

using platform::kit::KitQueue;

namespace {

struct Owner : engine::Component {
    int calls = 0;
    // Stays -1 until Start runs, then holds the calls that had been delivered by that moment.
    int callsSeenByStart = -1;

protected:
    void Start() override { callsSeenByStart = calls; }
};

TEST(KitQueueTest, RunsInALaterDrainInPostingOrderAndNeverInTheSameDrain)
{
    KitQueue q;
    std::vector<int> order;
    q.PostAfterFrames(2, [&] { order.push_back(2); });
    q.Post([&] {
        order.push_back(1);
        // Running this in the drain that is under way could keep a drain going forever if a
        // callback kept posting itself again.
        q.Post([&] { order.push_back(3); }); // posted while draining: the next drain
    });
    // Zero frames means the same as Post: the next drain, not at once.
    q.PostAfterFrames(0, [&] { order.push_back(0); });
    EXPECT_TRUE(order.empty());
    // The first drain runs 1 and 0 in posting order; the callback posted for two frames has one
    // drain left to wait.
    EXPECT_EQ(q.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
    // Callback 2 is now due and was posted before 3, so it runs first.
    EXPECT_EQ(q.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(q.Pending(), 0u);
}

TEST(KitQueueTest, WorkerThreadsPostAndTheDrainRunsThemOnItsOwnThreadOnce)
{
    KitQueue q;
    std::atomic<int> posted{0};
    std::vector<std::thread::id> ran;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            for (int k = 0; k < 100; ++k) {
                // The vector needs no lock, since the callbacks touch it only on the draining
                // thread. The workers merely post: 4 threads with 100 posts each make the 400
                // expected below.
                q.Post([&] { ran.push_back(std::this_thread::get_id()); });
                ++posted;
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    q.Drain();
    ASSERT_EQ(ran.size(), 400u);
    for (auto id : ran) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_TRUE(q.IsDrainThread());
}

TEST(KitQueueTest, AThrowingCallbackIsLoggedAndTheRestRun)
{
    // Quiet mode does not hide lines from the capture, which still finds the exception's text
    // below.
    engine::log::SetQuiet(true);
    engine::log::Capture capture;
    KitQueue q;
    int after = 0;
    q.Post([] { throw std::runtime_error("boom"); });
    q.Post([&] { ++after; });
    q.Drain();
    engine::log::SetQuiet(false);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST(KitQueueTest, TheSystemDrainsBeforeStartAndABoundReplyForAGoneOwnerIsDropped)
{
    engine::Engine engine;
    platform::kit::KitSystem::Install(engine);
    // The main queue is shared by the whole process, so work left behind by another test is
    // dropped first.
    KitQueue::Main().Clear();
    auto* kept = engine::GameObject::Create("kept")->AddComponent<Owner>();
    auto* gone = engine::GameObject::Create("gone")->AddComponent<Owner>();
    auto bump = [](Owner& o, int n) { o.calls += n; };
    auto keptReply = platform::kit::Bind(engine::Ref<Owner>(kept), bump);
    auto goneReply = platform::kit::Bind(engine::Ref<Owner>(gone), bump);
    KitQueue::Main().PostAfterFrames(2, [=] { keptReply(5); });
    KitQueue::Main().PostAfterFrames(2, [=] { goneReply(5); });
    // The owner goes while its reply is still waiting. Bind holds a Ref to it and skips the
    // callback when the reply comes due.
    engine::Destroy(gone->GetGameObject());
    engine.Step();
    EXPECT_EQ(kept->calls, 0);
    auto* late = engine::GameObject::Create("late")->AddComponent<Owner>();
    // Posted before the new component has started. The next step drains first, so Start sees 7 and
    // not 0.
    KitQueue::Main().Post(platform::kit::Bind(engine::Ref<Owner>(late), [](Owner& o) { o.calls = 7; }));
    engine.Step();
    EXPECT_EQ(kept->calls, 5);
    EXPECT_EQ(late->callsSeenByStart, 7); // the input phase runs before Start
    EXPECT_EQ(KitQueue::Main().Pending(), 0u);
}

TEST(KitQueueTest, ListenerTokensUnregisterAndOwnersThatAreGoneAreSkipped)
{
    platform::kit::Listeners<int> listeners;
    int a = 0;
    int b = 0;
    {
        // The token keeps the registration alive. Listener a hears 1 and 2, which makes 3; b hears
        // only 1, as its token is reset before the second call. The 4 comes after the block has
        // ended tokenA and reaches nobody.
        auto tokenA = listeners.Add([&](int v) { a += v; });
        platform::kit::ListenerToken tokenB = listeners.Add([&](int v) { b += v; });
        listeners.Notify(1);
        tokenB.Reset();
        listeners.Notify(2);
        EXPECT_EQ(listeners.Count(), 1u);
    }
    listeners.Notify(4);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(listeners.Count(), 0u);

    platform::kit::ListenerToken outlives;
    {
        platform::kit::Listeners<> shortLived;
        outlives = shortLived.Add([] {});
    }
    outlives.Reset(); // the list is gone: nothing happens
}

} // namespace
