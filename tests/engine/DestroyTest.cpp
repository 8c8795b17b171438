/*
 * Checks when destroyed objects really go, what Ref reports about them, and which callbacks they
 * still get. Destroy only marks its target; the removal happens at the end of a frame, so the
 * tests call Step or RunFrames before they look at the outcome. Recorders write their callbacks
 * into the fixture's journal, and Refs are used to ask about objects whose plain pointers are no
 * longer valid.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class DestroyTest : public EngineFixture {};

TEST_F(DestroyTest, RefReportsDestructionAtEndOfFrameWithChildrenAndComponents)
{
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->GetGameObject());
    engine::Ref<engine::GameObject> parentRef(parent->GetGameObject());
    engine::Ref<Recorder> childRef(child);
    // A Ref that was never set is empty but not destroyed; only one whose target has gone reports
    // IsDestroyed.
    engine::Ref<Recorder> never;
    EXPECT_FALSE(never.IsDestroyed());
    EXPECT_FALSE(never);

    engine::Destroy(parent->GetGameObject());
    EXPECT_TRUE(parentRef); // still there during the frame
    engine->Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.IsDestroyed());
    EXPECT_EQ(childRef.Get(), nullptr);
    // Access through a dead Ref throws instead of reading freed memory, while Get above returns
    // null for callers that want to check.
    EXPECT_THROW((void)childRef->label, std::logic_error);
    EXPECT_EQ(engine->ComponentCount(), 0u);
    // Destroying again, or destroying nothing, is harmless.
    engine::Destroy(nullptr);
    engine->Step();
}

TEST_F(DestroyTest, DestroyAfterSecondsCountsGameTime)
{
    Recorder* r = MakeRecorder("r");
    engine::Ref<Recorder> ref(r);
    // At 60 frames a second, 0.5 s is 30 frames.
    engine::Destroy(r->GetGameObject(), 0.5f);
    // 1/60 s frames: the object lives through frame 29 and goes at the end of frame 30.
    engine->RunFrames(29);
    EXPECT_TRUE(ref);
    engine->Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine->PendingDestroyCount(), 0u);
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesTheObject)
{
    Recorder* a = MakeRecorder("a");
    auto* b = a->GetGameObject()->AddComponent<Recorder>();
    b->label = "b";
    b->journal = &journal;
    // Drops what was noted while the two components were set up, so the counts below cover a
    // single frame.
    journal.clear();
    engine::Destroy(b);
    engine->Step();
    EXPECT_EQ(a->GetGameObject()->Components().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:OnDestroy"), 1);
    // b is marked before the frame starts and gets no Update in it, although marked objects still
    // exist until the frame ends.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 1);
}

TEST_F(DestroyTest, OnDestroyMayDestroyAndCreateOthers)
{
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    engine::Ref<Recorder> bRef(b);
    // The hook holds a plain pointer to b, which is valid because b is destroyed only as a result
    // of this hook.
    a->hooks["OnDestroy"] = [b](Recorder&) {
        engine::Destroy(b->GetGameObject());
        engine::GameObject::Create("spawned");
    };
    engine::Destroy(a->GetGameObject());
    engine->Step();
    // b is marked while the removal is already under way and must still go in the same Step, so
    // the removal has to pick up targets added during its run.
    EXPECT_FALSE(bRef);
    EXPECT_NE(engine::GameObject::Find("spawned"), nullptr);
}

TEST_F(DestroyTest, ObjectNeverActiveGetsNoDestroyCallbacks)
{
    MakeRecorder("sleeper", nullptr, false);
    engine::Destroy(engine::SceneManager::ActiveScene().FindRoot("sleeper"));
    engine->Step();
    // Not even OnDestroy arrives: an object that was never active has had no start that an end
    // would answer.
    EXPECT_TRUE(journal.empty());
}

} // namespace
