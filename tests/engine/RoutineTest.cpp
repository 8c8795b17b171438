/*
 * Routines are started on components of a live engine and stepped frame by frame, and the tests
 * compare what ran with the frame on which it ran. The coroutines in Sequencer write a label and
 * the current frame number into marks, and FrameOf or a count over marks reads them back. Starting
 * a routine runs it at once up to its first wait, so a label can carry the starting frame itself,
 * and later labels appear only as the engine steps. The tests cover timing, nesting, exceptions,
 * stopping, and the ways an owner's state ends or refuses its routines.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;

namespace {

// Notes the frame on which each of its routine's stages ran.
class Sequencer : public engine::Component {
public:
    // Label and frame number in the order the stages ran. It belongs to the component, so it must
    // be read before the owner is destroyed.
    std::vector<std::pair<std::string, int64_t>> marks;
    bool flag = false;
    // Above zero, Child throws after its wait, so the exception rises on a later frame and not
    // inside StartRoutine.
    int nestedThrow = 0;

    void Mark(const std::string& what) { marks.emplace_back(what, engine::Time::FrameCount()); }

    engine::Routine Seconds(float s)
    {
        Mark("begin");
        co_await engine::WaitSeconds(s);
        Mark("end");
    }
    engine::Routine Frames(int n)
    {
        Mark("begin");
        co_await engine::WaitFrames(n);
        Mark("end");
    }
    engine::Routine Until()
    {
        // The lambda reads flag through this at each check, so the component has to outlive the
        // wait.
        co_await engine::WaitUntil([this] { return flag; });
        Mark("flag");
    }
    engine::Routine Child()
    {
        Mark("child");
        co_await engine::NextFrame();
        Mark("child done");
        if (nestedThrow > 0) {
            throw std::runtime_error("child failed");
        }
    }
    engine::Routine Parent()
    {
        co_await Child();
        Mark("parent");
    }
    // The name is taken by value so that the coroutine keeps its own copy. A reference to the
    // caller's temporary string would dangle after the first wait.
    engine::Routine Forever(std::string name)
    {
        for (;;) {
            Mark(name);
            co_await engine::NextFrame();
        }
    }
    engine::Routine DisablesOwner()
    {
        co_await engine::NextFrame();
        GetGameObject()->SetActive(false);
        Mark("after disable"); // runs on to the next wait, then stops
        co_await engine::NextFrame();
        Mark("never");
    }
};

// Starts a routine from Awake, the way windows start their first waits.
class EarlyStarter : public Sequencer {
public:
    // Has to be set before the object is first activated, because Awake reads it once.
    bool hideInAwake = false;

protected:
    void Awake() override
    {
        StartRoutine(Forever("early"));
        if (hideInAwake) {
            GetGameObject()->SetActive(false);
        }
    }
};

class RoutineTest : public EngineFixture {
protected:
    Sequencer* Make()
    {
        return engine::GameObject::Create("seq")->AddComponent<Sequencer>();
    }
    // Gives the frame of the first mark with this label, or -1 if that stage never ran. For a
    // label that repeats, as in Forever, that is the starting frame.
    static int64_t FrameOf(const Sequencer& s, const std::string& what)
    {
        for (const auto& m : s.marks) {
            if (m.first == what) {
                return m.second;
            }
        }
        return -1;
    }
};

TEST_F(RoutineTest, WaitsAreTimedAtTheFixedFrameTime)
{
    // Waits round up to whole frames of 1/60 s and take at least one: 0.02 s is 1.2 frames and
    // ends on the second, 0.016 s is 0.96 of a frame and ends on the first, and 0 s still waits
    // for the next frame.
    struct Case {
        float seconds;
        int64_t frames; // frames after the starting frame
    } cases[] = {{0.0f, 1}, {0.5f, 30}, {1.0f, 60}, {0.02f, 2}, {0.016f, 1}};
    for (const auto& c : cases) {
        Sequencer* s = Make();
        engine->Step();
        s->StartRoutine(s->Seconds(c.seconds));
        int64_t start = engine::Time::FrameCount();
        // The two spare frames let a wait that ends late leave its mark, so a failure shows by how
        // much it was late.
        engine->RunFrames(c.frames + 2);
        EXPECT_EQ(FrameOf(*s, "end") - start, c.frames) << c.seconds << " s";
    }
    for (int n : {1, 2, 7}) {
        Sequencer* s = Make();
        engine->Step();
        s->StartRoutine(s->Frames(n));
        int64_t start = engine::Time::FrameCount();
        EXPECT_EQ(FrameOf(*s, "begin"), start); // runs at once up to the first wait
        engine->RunFrames(n + 2);
        EXPECT_EQ(FrameOf(*s, "end") - start, n);
    }
}

TEST_F(RoutineTest, ConditionIsCheckedOncePerFrame)
{
    Sequencer* s = Make();
    s->flag = true; // true already: still not before the next frame
    s->StartRoutine(s->Until());
    EXPECT_TRUE(s->marks.empty());
    engine->Step();
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0].second, 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheParentGoesOn)
{
    Sequencer* s = Make();
    s->StartRoutine(s->Parent());
    engine->RunFrames(2);
    // The marks are "child" on frame 0, then "child done" and "parent" both on frame 1: returning
    // from a nested routine costs no extra frame.
    ASSERT_EQ(s->marks.size(), 3u);
    EXPECT_EQ(s->marks[1], std::make_pair(std::string("child done"), int64_t{1}));
    EXPECT_EQ(s->marks[2], std::make_pair(std::string("parent"), int64_t{1}));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged)
{
    engine::log::Capture capture;
    Sequencer* s = Make();
    // Child throws after its wait, and the exception passes through the co_await in Parent, so
    // "parent" is never marked. The second routine on the same component shows that its neighbours
    // carry on.
    s->nestedThrow = 1;
    s->StartRoutine(s->Parent());
    s->StartRoutine(s->Forever("other"));
    engine->RunFrames(3);
    EXPECT_EQ(FrameOf(*s, "parent"), -1);
    EXPECT_TRUE(capture.Contains("Exception in a routine of 'seq'"));
    EXPECT_TRUE(capture.Contains("child failed"));
    // One mark when started and one for each of the three frames.
    EXPECT_EQ(std::count_if(s->marks.begin(), s->marks.end(), [](auto& m) { return m.first == "other"; }), 4);
}

TEST_F(RoutineTest, StopOneStopAllAndSeveralAtOnce)
{
    Sequencer* s = Make();
    engine::RoutineHandle a = s->StartRoutine(s->Forever("a"));
    engine::RoutineHandle b = s->StartRoutine(s->Forever("b"));
    EXPECT_TRUE(s->IsRoutineRunning(a));
    engine->Step();
    s->StopRoutine(a);
    EXPECT_FALSE(s->IsRoutineRunning(a));
    engine->Step();
    s->StopAllRoutines();
    EXPECT_FALSE(s->IsRoutineRunning(b));
    engine->RunFrames(2);
    auto count = [&](const char* n) {
        return std::count_if(s->marks.begin(), s->marks.end(), [&](auto& m) { return m.first == n; });
    };
    // "a" ran at its start and on frame 1. "b" also ran on frame 2, before StopAllRoutines, and
    // neither gains a mark in the last two frames.
    EXPECT_EQ(count("a"), 2);
    EXPECT_EQ(count("b"), 3);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines)
{
    Sequencer* byComponent = Make();
    Sequencer* byObject = Make();
    Sequencer* byDestroy = Make();
    Sequencer* bySelf = Make();
    for (Sequencer* s : {byComponent, byObject, byDestroy}) {
        s->StartRoutine(s->Forever("tick"));
    }
    bySelf->StartRoutine(bySelf->DisablesOwner());
    engine->Step();
    byComponent->SetEnabled(false);
    byObject->GetGameObject()->SetActive(false);
    engine::Destroy(byDestroy->GetGameObject());
    engine->RunFrames(3);
    // Two marks each: the start and frame 1. byDestroy is left out because its object is gone by
    // now and the pointer must not be read.
    for (Sequencer* s : {byComponent, byObject}) {
        EXPECT_EQ(s->marks.size(), 2u);
    }
    EXPECT_EQ(FrameOf(*bySelf, "after disable"), 1);
    EXPECT_EQ(FrameOf(*bySelf, "never"), -1);
    EXPECT_EQ(engine->Routines().Count(), 0u);

    // Re-enabled, the component starts afresh: old routines do not come back.
    byComponent->SetEnabled(true);
    engine->RunFrames(2);
    EXPECT_EQ(byComponent->marks.size(), 2u);
}

TEST_F(RoutineTest, RoutineStartedInAwakeRunsAndStopsWithItsObject)
{
    for (bool hide : {false, true}) {
        engine::GameObject* o = engine::GameObject::Create("early");
        // With the object inactive, Awake is held back until SetActive(true), which leaves time to
        // set hideInAwake on the new component.
        o->SetActive(false);
        auto* s = o->AddComponent<EarlyStarter>();
        s->hideInAwake = hide;
        o->SetActive(true);
        engine->RunFrames(2);
        // Awake itself makes the first mark and two frames add two more. Hidden in Awake, the
        // routine gets no further than that first mark.
        EXPECT_EQ(s->marks.size(), hide ? 1u : 3u) << "hidden in Awake: " << hide;
        engine::Destroy(o);
        engine->Step();
    }
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine)
{
    engine::log::Capture capture;
    Sequencer* s = Make();
    s->GetGameObject()->SetActive(false);
    // Calling Forever only creates the routine and its body does not run until it is started, so a
    // refused start leaves marks empty.
    EXPECT_FALSE(s->StartRoutine(s->Forever("x")).IsValid());
    EXPECT_TRUE(s->marks.empty());
    EXPECT_TRUE(capture.Contains("Routine not started"));
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZero)
{
    engine::Time::SetTimeScale(0.0f);
    Sequencer* s = Make();
    s->StartRoutine(s->Seconds(0.1f));
    // Ten frames are about 0.167 s, enough to finish a 0.1 s wait at normal scale.
    engine->RunFrames(10);
    EXPECT_EQ(FrameOf(*s, "end"), -1); // game time stands still
    // The scale is set through a static call and not on this test's engine, so it is put back for
    // whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
