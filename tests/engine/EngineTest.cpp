/*
 * Checks the engine's main loop: the order of phases within a frame, how window events become
 * pause and quit callbacks, the frame limit, and drawing without a window. A probe system and the
 * recorders write into one shared journal, so the order of its lines is the order in which the
 * engine called them. Events are pushed into the engine by hand and handled in the next frame.
 * Set-up adds lines of its own, so tests that compare the journal closely clear it first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class ProbeSystem : public engine::EngineSystem {
public:
    // The journal is kept by reference and written to as late as Shutdown, so it must outlive the
    // engine that owns this system.
    explicit ProbeSystem(Journal& j) : journal(j) {}
    void OnEvent(const SDL_Event& event) override { journal.push_back(fmt::format("sys:Event{}", event.type)); }
    void BeginFrame() override { journal.push_back("sys:BeginFrame"); }
    void PostLateUpdate() override { journal.push_back("sys:PostLateUpdate"); }
    // Draw is called even without a renderer, so a system must cope with null; the two notes tell
    // the cases apart.
    void Draw(SDL_Renderer* renderer) override { journal.push_back(renderer == nullptr ? "sys:Draw" : "sys:DrawOn"); }
    void Shutdown() override { journal.push_back("sys:Shutdown"); }

private:
    Journal& journal;
};

class Walker : public Recorder {
public:
    engine::Routine Walk()
    {
        // The note below is written only after a further frame, which lets the order test place
        // the resumed routine between Update and LateUpdate.
        co_await engine::NextFrame();
        Note("Routine");
    }

protected:
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

class EngineTest : public EngineFixture {
protected:
    Walker* MakeWalker()
    {
        engine::GameObject* o = engine::GameObject::Create("w");
        // The object is inactive while label and journal are set, so the callbacks that come with
        // activation are already recorded under the right name.
        o->SetActive(false);
        auto* w = o->AddComponent<Walker>();
        w->label = "w";
        w->journal = &journal;
        o->SetActive(true);
        return w;
    }
    static SDL_Event WindowEvent(Uint8 kind)
    {
        // The zeroed event leaves all other fields, such as the window id, at 0; only the type and
        // the window event kind matter here.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    }
};

TEST_F(EngineTest, FrameRunsInTheDocumentedOrder)
{
    engine->AddSystem(std::make_unique<ProbeSystem>(journal));
    Walker* w = MakeWalker();
    Recorder* doomed = MakeRecorder("d");
    // One frame gets the start-up callbacks out of the way, so that the next one shows only the
    // regular order.
    engine->Step();
    w->StartRoutine(w->Walk());
    journal.clear();

    SDL_Event user{};
    user.type = SDL_USEREVENT;
    engine->PushEvent(user);
    engine::Destroy(doomed->GetGameObject());
    engine->Step();
    // The destroyed recorder has no Update line, only OnDisable and OnDestroy, which come after
    // all late updates and before drawing.
    EXPECT_EQ(journal, (Journal{fmt::format("sys:Event{}", static_cast<int>(SDL_USEREVENT)), "sys:BeginFrame",
                                "w:Update", "w:Routine", "w:LateUpdate", "sys:PostLateUpdate", "d:OnDisable",
                                "d:OnDestroy", "sys:Draw"}));
    journal.clear();
    // Destroying the engine here, not in the fixture's clean-up, lets the test read what the
    // shutdown wrote.
    engine.reset();
    EXPECT_EQ(journal.front(), "sys:Shutdown"); // before the scenes go
    EXPECT_EQ(journal.back(), "w:OnDestroy");
}

TEST_F(EngineTest, PauseAndResumeAreDeliveredOnceInARow)
{
    MakeWalker();
    int events = 0;
    engine::Subscription token = engine::Application::PauseChanged().Subscribe([&](bool) { ++events; });
    journal.clear();
    // Losing focus and being minimised both mean pause, and gaining focus and being restored both
    // mean resume. The five events therefore give three changes: pause, resume, pause.
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST}) {
        engine->PushEvent(WindowEvent(kind));
    }
    engine->Step();
    Journal lifecycle;
    // Other callbacks of the frame are filtered out, so only the order of pauses and resumes is
    // compared.
    for (const auto& line : journal) {
        if (line == "w:Pause" || line == "w:Resume") {
            lifecycle.push_back(line);
        }
    }
    EXPECT_EQ(lifecycle, (Journal{"w:Pause", "w:Resume", "w:Pause"}));
    EXPECT_EQ(events, 3);
    EXPECT_TRUE(engine::Application::IsPaused());
    // The handler refers to a local variable and PauseChanged is shared by the process, so it must
    // be removed before the test returns.
    engine::Application::PauseChanged().Unsubscribe(token);
}

TEST_F(EngineTest, QuitEndsTheLoopAndDeliversAPauseFirst)
{
    MakeWalker();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    engine->PushEvent(quit);
    journal.clear();
    EXPECT_EQ(engine->Run(100), 0);
    // The frame that receives the quit is still completed, and no other follows, far below the
    // limit of 100.
    EXPECT_EQ(engine::Time::FrameCount(), 1);
    Journal tail(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (Journal{"w:Pause", "w:Quit"}));
    // Run has already delivered the quit, so this second delivery must do nothing.
    engine->DeliverQuit(); // once only
    EXPECT_EQ(journal.back(), "w:Quit");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "w:Quit"), 1);
}

TEST_F(EngineTest, RunStopsAfterTheFrameLimit)
{
    engine->Run(600);
    EXPECT_EQ(engine::Time::FrameCount(), 600);
    // 600 frames of 1/60 s make 10 s of game time, however quickly they really ran.
    EXPECT_NEAR(engine::Time::GameTimeAsDouble(), 10.0, 1e-6);
    EXPECT_EQ(engine->Renderer(), nullptr);
    EXPECT_EQ(engine->Window(), nullptr);
}

class ThrowingSystem : public engine::EngineSystem {
public:
    // The low order puts this system ahead of the probe although it is added later. If the probe
    // ran first, its note would prove nothing about going on after a throw.
    int Order() const override { return -1; }
    void PostLateUpdate() override { throw std::runtime_error("layout broke"); }
};

TEST_F(EngineTest, ThrowingSystemIsLoggedAndTheOthersStillRun)
{
    engine::log::Capture capture;
    engine->AddSystem(std::make_unique<ProbeSystem>(journal));
    engine->AddSystem(std::make_unique<ThrowingSystem>());
    engine->Step();
    EXPECT_TRUE(capture.Contains("Exception in a system's PostLateUpdate: layout broke"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sys:PostLateUpdate"), 1);
    // The frame also carries on to its last phase after the exception.
    EXPECT_EQ(journal.back(), "sys:Draw");
}

// This test does without the fixture because it needs its own options, and only one engine may
// exist at a time, as the last check shows.
TEST(EngineOffscreenTest, HeadlessCanDrawIntoAnOffscreenTarget)
{
    engine::EngineOptions options;
    options.offscreen = true;
    options.width = 64;
    options.height = 32;
    Journal journal; // outlives the engine, whose systems write into it on shutdown
    engine::Engine e(options);
    e.AddSystem(std::make_unique<ProbeSystem>(journal));
    e.Step();
    EXPECT_NE(e.Renderer(), nullptr);
    // The probe notes DrawOn only for a real renderer, so the offscreen one does reach the
    // systems.
    EXPECT_EQ(journal.back(), "sys:DrawOn");
    EXPECT_EQ(e.ScreenWidth(), 64);
    EXPECT_THROW(engine::Engine second, std::logic_error);
}

} // namespace
