/*
 * Small scenes are registered as builder functions, then loaded and replaced while the engine
 * steps, to pin down when a load happens and what outlives it. Recorder components write their
 * lifecycle calls into the fixture's journal, whose order is compared with the expected one. A
 * request made between frames is carried out at the start of the next step, while one made during
 * a frame waits until that frame has ended. Keeper stands for an object that stays across scenes,
 * and Ticker for one whose routine and event subscription must end with its scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    int* callbackHits = nullptr;
    engine::Routine Tick()
    {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

// A scene-surviving singleton in the usual form.
class Keeper : public engine::Component {
public:
    // Shared by all Keepers and longer-lived than a single test, which is why SetUp clears it
    // before any scene is built.
    static engine::Ref<Keeper> instance;
    int value = 0;

protected:
    void Awake() override
    {
        // The claim fails when another Keeper already holds the instance. Returning here keeps the
        // second copy from doing its set-up, so its value stays 0.
        if (!engine::ClaimInstance(instance, this)) {
            return;
        }
        value = 1;
    }
};
engine::Ref<Keeper> Keeper::instance;

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Keeper::instance = nullptr;
        engine::SceneManager::Register("A", [this](engine::Scene&) {
            // The root is made inactive so that the child can be attached before either wakes.
            // Activating it afterwards wakes both, the root first.
            Recorder* r = MakeRecorder("a-root", nullptr, false);
            MakeRecorder("a-child", r->GetGameObject());
            r->GetGameObject()->SetActive(true);
            engine::GameObject::Create("keeper")->AddComponent<Keeper>();
        });
        engine::SceneManager::Register("B", [this](engine::Scene&) {
            MakeRecorder("b-root");
            engine::GameObject* keeper = engine::GameObject::Create("keeper");
            keeper->AddComponent<Keeper>();
            // A recorder below the second keeper, so that the journal would show it if anything
            // under the rejected copy woke.
            MakeRecorder("b-keeper-child", keeper);
        });
    }
};

TEST_F(SceneManagerTest, BuilderRunsBeforeAnythingWakesAndLoadWaitsForTheEndOfFrame)
{
    engine::SceneManager::LoadScene("A");
    EXPECT_TRUE(journal.empty());
    engine->Step(); // a load requested outside a frame happens before it
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
    // Awake and OnEnable come as a pair for each object, whereas Start, Update and LateUpdate are
    // separate passes over all objects, with the root before its child in each.
    EXPECT_EQ(journal, (Journal{"a-root:Awake", "a-root:OnEnable", "a-child:Awake", "a-child:OnEnable", "a-root:Start",
                                "a-child:Start", "a-root:Update", "a-child:Update", "a-root:LateUpdate",
                                "a-child:LateUpdate"}));
    journal.clear();

    Recorder* root = dynamic_cast<Recorder*>(engine::SceneManager::ActiveScene().FindRoot("a-root")->Components()[0].get());
    // Asking from inside Update shows that the old scene finishes its frame, LateUpdate included,
    // before it is torn down. B then wakes in the same step, but its Start waits for the next one.
    root->hooks["Update"] = [](Recorder&) { engine::SceneManager::LoadScene("B"); };
    engine->Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(journal, (Journal{"a-root:Update", "a-child:Update", "a-root:LateUpdate", "a-child:LateUpdate",
                                "a-root:OnDisable", "a-child:OnDisable", "a-root:OnDestroy", "a-child:OnDestroy",
                                "b-root:Awake", "b-root:OnEnable"}));
}

TEST_F(SceneManagerTest, SceneChangeKillsRoutinesAndCallbacksOfTheOldScene)
{
    engine::Event<int> shared;
    int hits = 0;
    engine::SceneManager::Register("R", [&](engine::Scene&) {
        auto* t = engine::GameObject::Create("ticker")->AddComponent<Ticker>();
        (void)t;
    });
    engine::SceneManager::LoadScene("R");
    engine->Step();
    auto* ticker = engine::FindObjectOfType<Ticker>();
    ASSERT_NE(ticker, nullptr);
    ticker->StartRoutine(ticker->Tick());
    // The ticker is passed as the owner of the callback, which ties the subscription to its
    // lifetime.
    shared.Subscribe(ticker, [&](int v) { hits += v; });
    // The raw ticker pointer must not be used once the scene has changed. The Ref can still be
    // tested, and turns false when its object is gone.
    engine::Ref<Ticker> ref(ticker);
    engine->Step();
    shared.Invoke(1);

    engine::SceneManager::LoadScene("A");
    engine->Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine->Routines().Count(), 0u);
    shared.Invoke(10);
    // Only the first Invoke counted. A callback that outlived its owner would have made this 11.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(shared.Count(), 0u);
}

TEST_F(SceneManagerTest, PersistentObjectSurvivesAndSecondCopyDestroysItself)
{
    engine::SceneManager::LoadScene("A");
    engine->Step();
    Keeper* first = Keeper::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject()->GetScene()->IsPersistent());

    engine::SceneManager::LoadScene("B");
    engine->Step();
    engine->Step();
    EXPECT_EQ(Keeper::instance.Get(), first);
    EXPECT_EQ(first->value, 1);
    // B's own copy went at the end of its first frame, and nothing on it or below it woke.
    EXPECT_EQ(engine::FindObjectsOfType<Keeper>(true).size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b-keeper-child:Awake"), 0);
    // b-root did wake, so the journal was recording in scene B and the zero above means something.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b-root:Awake"), 1);
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndIgnored)
{
    engine::log::Capture capture;
    engine::SceneManager::LoadScene("A");
    engine->Step();
    engine::SceneManager::LoadScene("Nowhere");
    engine->Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST_F(SceneManagerTest, LastRequestOfAFrameWins)
{
    engine::SceneManager::LoadScene("B");
    // The second request replaces the first, as both are made before the step that carries them
    // out.
    engine::SceneManager::LoadScene("A");
    engine->Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
}

} // namespace
