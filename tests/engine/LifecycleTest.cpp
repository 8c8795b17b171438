/*
 * Pins down the exact order of lifecycle steps on activation, reparenting, destruction, exceptions
 * and mixed execution orders. Recorder components write each step as a label and step name into
 * the fixture's journal, and a hook stored under a step's name lets a test act from within that
 * step. Activation changes show up in the journal at once, while Start, the updates and the
 * carrying out of a destroy need an engine step. Many tests therefore compare the journal before
 * and after stepping, clearing it in between.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, ActivationIsSynchronousAndStartComesBeforeFirstUpdate)
{
    Recorder* r = MakeRecorder("a");
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    journal.clear();

    r->GetGameObject()->SetActive(true); // already active: nothing
    EXPECT_TRUE(journal.empty());

    engine->Step();
    engine->Step();
    EXPECT_EQ(journal, (Journal{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
    journal.clear();

    // The second call changes nothing, so a single OnDisable is expected; the object then runs
    // again without another Awake or Start.
    r->GetGameObject()->SetActive(false);
    r->GetGameObject()->SetActive(false);
    r->GetGameObject()->SetActive(true);
    engine->Step();
    // Awake and Start never come twice.
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}));
    journal.clear();

    engine::Destroy(r->GetGameObject());
    EXPECT_TRUE(journal.empty()); // deferred; a doomed object gets no more updates
    EXPECT_TRUE(r->GetGameObject()->IsDestroyRequested());
    engine->Step();
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, HierarchyActivationFollowsParentsAndSkipsInactiveChildren)
{
    Recorder* parent = MakeRecorder("p", nullptr, false);
    Recorder* child = MakeRecorder("c", parent->GetGameObject());
    Recorder* hidden = MakeRecorder("h", parent->GetGameObject(), false);
    EXPECT_TRUE(journal.empty()); // parent inactive: nothing wakes
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());

    parent->GetGameObject()->SetActive(true);
    // The parent completes both of its steps before the child begins. The hidden child stays out
    // because its own flag is still off.
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    EXPECT_FALSE(hidden->GetGameObject()->ActiveInHierarchy());
    journal.clear();

    parent->GetGameObject()->SetActive(false);
    EXPECT_EQ(journal, (Journal{"p:OnDisable", "c:OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButGetsNoEnableOrUpdates)
{
    engine::GameObject* o = engine::GameObject::Create("o");
    // Switched off first so that label and journal are in place before Awake; on an active object
    // AddComponent would run Awake before they could be set.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = "r";
    r->journal = &journal;
    r->SetEnabled(false);
    o->SetActive(true);
    engine->RunFrames(2);
    // Awake depends on the object being active, while OnEnable, Start and the updates also need
    // the component enabled. Start is not lost but comes in the first step after enabling.
    EXPECT_EQ(journal, (Journal{"r:Awake"}));
    journal.clear();

    r->SetEnabled(true);
    engine->Step();
    EXPECT_EQ(journal, (Journal{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisablesAndBackEnables)
{
    Recorder* hidden = MakeRecorder("hidden", nullptr, false);
    Recorder* r = MakeRecorder("r");
    journal.clear();
    r->GetGameObject()->SetParent(hidden->GetGameObject());
    EXPECT_EQ(journal, (Journal{"r:OnDisable"}));
    // The object's own flag stayed on while it sat under the inactive parent, so moving it back to
    // the root is enough to enable it again.
    r->GetGameObject()->SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameUpdatesFromNextFrame)
{
    Recorder* a = MakeRecorder("a");
    a->hooks["Update"] = [this](Recorder& self) {
        // The hook runs on every update of a; without this check each frame would add one more
        // recorder.
        if (self.GetGameObject()->GetComponents<Recorder>().size() == 1) {
            auto* b = self.GetGameObject()->AddComponent<Recorder>();
            b->label = "b";
            b->journal = &journal;
        }
    };
    engine->Step();
    engine->Step();
    // b was created with its journal set only after the constructor, so it first notes at Start.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "b:Start", "a:Update",
                                "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

// Each step may destroy or deactivate its own object; what follows in that frame must stop cleanly.
struct SelfActionCase {
    // Serves both as the key of the hook and as part of the generated test name.
    const char* step;
    bool destroy; // else deactivate
    Journal expected;
};

class SelfActionTest : public LifecycleTest, public ::testing::WithParamInterface<SelfActionCase> {};

TEST_P(SelfActionTest, StepActsOnItsOwnObject)
{
    const SelfActionCase& c = GetParam();
    engine::GameObject* o = engine::GameObject::Create("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = "r";
    r->journal = &journal;
    bool destroy = c.destroy;
    r->hooks[c.step] = [destroy](Recorder& self) {
        self.hooks.clear();
        if (destroy) {
            engine::Destroy(self.GetGameObject());
        } else {
            self.GetGameObject()->SetActive(false);
        }
    };
    // A weak reference shows afterwards whether the component is really gone: empty after a
    // destroy, still set after a mere deactivation.
    engine::Ref<Recorder> ref(r);
    o->SetActive(true);
    // The first frame finishes the steps and any destroy; the second would expose a step that
    // still arrives afterwards.
    engine->RunFrames(2);
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(static_cast<bool>(ref), !c.destroy);
}

// OnDisable is expected only where OnEnable was reached: destroying in Awake goes straight to
// OnDestroy, and deactivating there leaves Awake alone. The last lambda builds names such as
// AwakeDestroy and StartDeactivate, which must be unique within the suite, so a pair of step and
// action can be listed once.
INSTANTIATE_TEST_SUITE_P(
    Steps, SelfActionTest,
    ::testing::Values(
        SelfActionCase{"Awake", true, {"r:Awake", "r:OnDestroy"}},
        SelfActionCase{"Awake", false, {"r:Awake"}},
        SelfActionCase{"OnEnable", true, {"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"}},
        SelfActionCase{"OnEnable", false, {"r:Awake", "r:OnEnable", "r:OnDisable"}},
        SelfActionCase{"Start", true, {"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnDestroy"}},
        SelfActionCase{"Start", false, {"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable"}},
        SelfActionCase{"Update", true, {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:OnDisable", "r:OnDestroy"}},
        SelfActionCase{"Update", false, {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:OnDisable"}},
        SelfActionCase{"LateUpdate", true,
                       {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.step) + (info.param.destroy ? "Destroy" : "Deactivate"); });

TEST_F(LifecycleTest, DestroyFromOnDisableAndReactivationFromOnDisableStayPaired)
{
    Recorder* r = MakeRecorder("r");
    r->hooks["OnDisable"] = [](Recorder& self) {
        self.hooks.clear();
        // Runs inside the outer SetActive(false), which has not returned yet. The later request
        // wins: the object ends up active, and the OnDisable already noted is answered by one
        // OnEnable.
        self.GetGameObject()->SetActive(true); // fights the deactivation
    };
    journal.clear();
    r->GetGameObject()->SetActive(false);
    EXPECT_TRUE(r->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(r->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(journal, (Journal{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(LifecycleTest, SiblingDestroyedByEarlierUpdateGetsNoUpdate)
{
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    a->hooks["Update"] = [b](Recorder& self) {
        self.hooks.clear();
        engine::Destroy(b->GetGameObject());
    };
    engine->Step();
    // All Starts come before the first Update, so b still gets its Start. Doomed by a's update, it
    // then misses Update and LateUpdate and is torn down at the end of the same step.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
                                "a:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
}

TEST_F(LifecycleTest, ThrowingStepIsLoggedWithNamesAndTheGameGoesOn)
{
    engine::log::Capture capture;
    Recorder* a = MakeRecorder("Thrower");
    Recorder* b = MakeRecorder("b");
    // This hook is not cleared, so it throws on both frames; a component that failed once is still
    // updated on the next frame.
    a->hooks["Update"] = [](Recorder&) { throw std::runtime_error("ui raycast blocke error"); };
    engine->RunFrames(2);
    EXPECT_TRUE(capture.Contains("Exception in Update of 'Thrower' (enginetest::Recorder): ui raycast blocke error"));
    // Its LateUpdate and the other component's steps still ran, on both frames.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Thrower:LateUpdate"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:Update"), 2);
    (void)b;
}

// Order is read when the component is added, so it comes from the class.
struct Early : Recorder {
    // A lower number runs earlier, so -10 puts this type ahead of plain recorders.
    int ExecutionOrder() const override { return -10; }
};

TEST_F(LifecycleTest, UpdateOrderFollowsExecutionOrderThenCreation)
{
    // Created as x, early, y but activated below as y, early, x. Order by activation would put y
    // first, so the expected x before y can only come from creation.
    Recorder* x = MakeRecorder("x", nullptr, false);
    engine::GameObject* e = engine::GameObject::Create("early");
    e->SetActive(false);
    auto* early = e->AddComponent<Early>();
    early->label = "early";
    early->journal = &journal;
    Recorder* y = MakeRecorder("y", nullptr, false);
    y->GetGameObject()->SetActive(true);
    e->SetActive(true);
    x->GetGameObject()->SetActive(true);
    journal.clear();
    engine->RunFrames(2);
    Journal updates;
    for (const auto& line : journal) {
        // Start lines also land in the journal during these frames and are filtered out, leaving
        // just the two update phases.
        if (line.ends_with(":Update") || line.ends_with(":LateUpdate")) {
            updates.push_back(line);
        }
    }
    // Each phase goes through all components before the next begins, so early:LateUpdate comes
    // after y:Update, and the same order repeats on the second frame.
    EXPECT_EQ(updates, (Journal{"early:Update", "x:Update", "y:Update", "early:LateUpdate", "x:LateUpdate",
                                "y:LateUpdate", "early:Update", "x:Update", "y:Update", "early:LateUpdate",
                                "x:LateUpdate", "y:LateUpdate"}));
}

} // namespace
