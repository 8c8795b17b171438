/*
 * Checks how subscriptions to engine::Event end: by token, with their owner object, or from inside
 * a running handler. The handlers append to a list that is compared with the exact expected order.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;

namespace {

class EventTest : public EngineFixture {};

TEST_F(EventTest, TokensUnsubscribeAndDeadOwnersAreDropped)
{
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::GameObject* owner = engine::GameObject::Create("owner");
    engine::Subscription plain = event.Subscribe([&](int v) { calls.push_back("plain" + std::to_string(v)); });
    event.Subscribe(owner, [&](int v) { calls.push_back("owned" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_TRUE(event.Unsubscribe(plain));
    EXPECT_FALSE(event.Unsubscribe(plain));
    event.Invoke(2);
    engine::Destroy(owner);
    event.Invoke(3); // destroy is deferred: still subscribed this frame
    engine->Step();
    event.Invoke(4);
    // plain stops after 1; owned lasts until the Step that carries out the destroy, so 4 reaches
    // nobody.
    EXPECT_EQ(calls, (std::vector<std::string>{"plain1", "owned1", "owned2", "owned3"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, HandlersMayChangeSubscriptionsWhileItFires)
{
    engine::Event<> event;
    std::vector<std::string> calls;
    engine::Subscription second;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    event.Invoke();
    // The first Invoke drops second before its turn and leaves the late handler just added unrun;
    // the next Invoke runs that one, while the late handler it adds waits in turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

} // namespace
