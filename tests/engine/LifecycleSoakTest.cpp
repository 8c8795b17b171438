/*
 * Soaks the component lifecycle in random changes made from inside the lifecycle steps themselves.
 * Components count their own steps in a map owned by the test and pick targets from a shared pool
 * of weak references; the test loop steps the engine, prunes the pool and keeps it populated.
 * After each seed the engine is torn down while map, pool and generator still exist, because the
 * last OnDisable and OnDestroy calls write to them. Only then are the counts compared, and a new
 * engine is made for the next seed.
 */
#include <gtest/gtest.h>

#include <map>
#include <ranges>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;

namespace {

// Random hierarchy changes from inside every step; checks that the steps stay paired.
class Chaos : public engine::Component {
public:
    // Tally of one component, kept outside it so that it can be checked after the component is
    // gone.
    struct Counts {
        int awake = 0, enable = 0, disable = 0, destroy = 0, start = 0;
    };
    // These point at locals of the running test and are set anew for each seed. They must be set
    // before any Chaos is added, since Awake already uses them.
    static std::map<uint64_t, Counts>* counts;
    static std::vector<engine::Ref<engine::GameObject>>* pool;
    static engine::RandomGenerator* random;
    static bool scenes; // also change scenes, keep objects and build templates

    engine::Routine Wander()
    {
        for (;;) {
            // Range leaves out its upper bound, so the wait is 1 to 3 frames. The loop has no exit
            // of its own.
            co_await engine::WaitFrames(random->Range(1, 4));
            Act();
        }
    }

protected:
    void Awake() override
    {
        ++Mine().awake;
        // The count comes before Act here and in the other steps, because Act can change this very
        // object and so enter another step before this one returns.
        Act();
    }
    void OnEnable() override
    {
        ++Mine().enable;
        // Enables lead by exactly one at this point: 1 against 0 at first, 2 against 1 after a
        // disable. A repeated enable without a disable would give 2 against 0 and fail.
        EXPECT_EQ(Mine().enable, Mine().disable + 1);
        if (random->Range(0, 3) == 0) {
            StartRoutine(Wander());
        }
        Act();
    }
    void Start() override
    {
        ++Mine().start;
        Act();
    }
    void Update() override { Act(); }
    void LateUpdate() override { Act(); }
    void OnDisable() override
    {
        ++Mine().disable;
        // The disable just counted must close the open enable, so both numbers are equal again.
        EXPECT_EQ(Mine().enable, Mine().disable);
        Act();
    }
    void OnDestroy() override
    {
        ++Mine().destroy;
        Act();
    }

private:
    // Indexing creates a zeroed entry on first use, so a component that got no step at all has no
    // entry and is missing from the totals.
    Counts& Mine() { return (*counts)[InstanceId()]; }

    // Gives null for an empty pool and also for an object destroyed since the pool was last
    // pruned, so callers must check the result.
    engine::GameObject* Pick()
    {
        if (pool->empty()) {
            return nullptr;
        }
        return (*pool)[static_cast<size_t>(random->Range(0, static_cast<int>(pool->size())))].Get();
    }

    void Act()
    {
        // Three calls in four do nothing, which keeps nested changes from piling up without end.
        if (random->Range(0, 4) != 0) {
            return;
        }
        engine::GameObject* target = Pick();
        switch (random->Range(0, 8)) {
        case 0:
            if (target != nullptr) {
                target->SetActive(!target->ActiveSelf());
            }
            break;
        case 1:
            if (target != nullptr) {
                // Half of the destroys are delayed, so later actions can still hit an object that
                // is already due to go.
                engine::Destroy(target, random->Range(0, 2) == 0 ? 0.0f : 0.05f);
            }
            break;
        case 2:
            if (target != nullptr) {
                // The picked parent may be null, the target itself or one of its descendants, and
                // all of these are passed on to SetParent.
                target->SetParent(Pick(), random->Range(0, 2) == 0);
            }
            break;
        case 3:
            // A soft limit: AddComponent can run Awake, and with it Act, before this object joins
            // the pool. At 59 a nested creation fills the pool to 60 and the outer one then makes
            // it 61.
            if (pool->size() < 60) {
                engine::GameObject* o = engine::GameObject::Create("chaos", random->Range(0, 2) == 0 ? target : nullptr);
                o->AddComponent<Chaos>();
                pool->emplace_back(o);
            }
            break;
        case 4:
            if (target != nullptr && target->GetComponent<Chaos>() != nullptr) {
                target->GetComponent<Chaos>()->SetEnabled(random->Range(0, 2) == 0);
            }
            break;
        case 5:
            if (target != nullptr && !target->Components().empty()) {
                engine::Destroy(target->Components().front().get());
            }
            break;
        case 6:
            // Without scenes no further number is drawn and the component deactivates its own
            // object. With them a load needs 1 in 4, 1 in 8 and 1 in 20 together, about one Act in
            // 640.
            if (scenes && random->Range(0, 20) == 0) {
                engine::SceneManager::LoadScene(random->Range(0, 2) == 0 ? "S1" : "S2");
            } else if (scenes && random->Range(0, 10) == 0 && target != nullptr && target->Parent() == nullptr) {
                engine::SceneManager::DontDestroyOnLoad(target);
            } else if (scenes && random->Range(0, 5) == 0 && pool->size() < 60) {
                if (engine::GameObject* o = engine::Instantiate("Soak/Pair", engine::Vec3(1, 2, 0), target)) {
                    pool->emplace_back(o);
                }
            } else {
                GetGameObject()->SetActive(false);
            }
            break;
        default:
            if (target != nullptr) {
                // One object can thus carry several Chaos components, each counted under its own
                // id.
                target->AddComponent<Chaos>();
            }
            break;
        }
    }
};

std::map<uint64_t, Chaos::Counts>* Chaos::counts = nullptr;
std::vector<engine::Ref<engine::GameObject>>* Chaos::pool = nullptr;
engine::RandomGenerator* Chaos::random = nullptr;
bool Chaos::scenes = false;

class LifecycleSoakTest : public EngineFixture {};

TEST_F(LifecycleSoakTest, RandomReentrantChangesKeepStepsPaired)
{
    Chaos::scenes = false;
    size_t total = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        std::map<uint64_t, Chaos::Counts> counts;
        std::vector<engine::Ref<engine::GameObject>> pool;
        engine::RandomGenerator random(seed);
        Chaos::counts = &counts;
        Chaos::pool = &pool;
        Chaos::random = &random;
        for (int i = 0; i < 20; ++i) {
            engine::GameObject* o = engine::GameObject::Create("seed");
            o->AddComponent<Chaos>();
            pool.emplace_back(o);
        }
        for (int frame = 0; frame < 1000; ++frame) {
            engine->Step();
            // Prunes references to destroyed objects so that the refill below counts living ones;
            // their tallies stay in the map.
            std::erase_if(pool, [](const auto& ref) { return !ref; });
            // Wake a few sleepers from outside, or the population dozes off.
            for (int k = 0; k < 3 && !pool.empty(); ++k) {
                if (engine::GameObject* o = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))].Get()) {
                    o->SetActive(true);
                }
            }
            // Keep a population: destroys outpace the random creations.
            while (pool.size() < 15) {
                engine::GameObject* o = engine::GameObject::Create("fresh");
                o->AddComponent<Chaos>();
                pool.emplace_back(o);
            }
        }
        total += counts.size();
        // Tear everything down, then every step must be balanced.
        engine.reset();
        // Teardown has closed whatever was still enabled, so enables and disables must match. A
        // component that never woke must not get OnDestroy either, hence destroy equals awake
        // rather than 1.
        for (const auto& [id, c] : counts) {
            EXPECT_LE(c.awake, 1) << "seed " << seed;
            EXPECT_LE(c.start, 1) << "seed " << seed;
            EXPECT_EQ(c.enable, c.disable) << "seed " << seed;
            EXPECT_EQ(c.destroy, c.awake) << "seed " << seed << " id " << id << " awake " << c.awake << " enable " << c.enable << " destroy " << c.destroy;
        }
        engine = std::make_unique<engine::Engine>();
    }
    // Over 30 seeds this asks for more than about 666 counted components per seed, far beyond the
    // 20 each one starts with.
    EXPECT_GT(total, 20000u); // the soak did reach a crowd
}

TEST_F(LifecycleSoakTest, SceneChangesTemplatesAndSurvivorsKeepStepsPaired)
{
    Chaos::scenes = true;
    auto build = [](engine::Scene&) {
        for (int i = 0; i < 10; ++i) {
            engine::GameObject::Create("built")->AddComponent<Chaos>();
        }
    };
    engine::Resources::RegisterTemplate("Soak/Pair", [] {
        engine::GameObject* root = engine::GameObject::Create("pair");
        root->AddComponent<Chaos>();
        engine::GameObject::Create("half", root)->AddComponent<Chaos>();
        return root;
    });
    engine::log::Capture capture;
    for (uint64_t seed = 100; seed < 115; ++seed) {
        std::map<uint64_t, Chaos::Counts> counts;
        std::vector<engine::Ref<engine::GameObject>> pool;
        engine::RandomGenerator random(seed);
        Chaos::counts = &counts;
        Chaos::pool = &pool;
        Chaos::random = &random;
        engine::SceneManager::Register("S1", build);
        engine::SceneManager::Register("S2", build);
        engine::SceneManager::LoadScene("S1");
        for (int frame = 0; frame < 600; ++frame) {
            engine->Step();
            std::erase_if(pool, [](const auto& ref) { return !ref; });
            if (pool.size() < 15) {
                // Objects built by a scene do not enter the pool by themselves, so they are
                // collected here, inactive ones included. An object can be added more than once,
                // which only makes it likelier to be picked.
                for (engine::GameObject* o : engine::FindObjectsOfType<Chaos>(true) | std::views::transform([](Chaos* c) {
                                                 return c->GetGameObject();
                                             })) {
                    if (pool.size() < 40) {
                        pool.emplace_back(o);
                    }
                }
            }
            for (int k = 0; k < 3 && !pool.empty(); ++k) {
                if (engine::GameObject* o = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))].Get()) {
                    o->SetActive(true);
                }
            }
        }
        engine.reset();
        for (const auto& [id, c] : counts) {
            EXPECT_LE(c.awake, 1) << "seed " << seed;
            EXPECT_LE(c.start, 1) << "seed " << seed;
            EXPECT_EQ(c.enable, c.disable) << "seed " << seed << " id " << id;
            EXPECT_EQ(c.destroy, c.awake) << "seed " << seed << " id " << id;
        }
        engine = std::make_unique<engine::Engine>();
    }
    engine::Resources::UnregisterTemplate("Soak/Pair");
    // The flag is static and would otherwise stay set for tests that run later in the same
    // process.
    Chaos::scenes = false;
    // The capture spans all 15 seeds, so the count covers log lines about S1 and S2 from the whole
    // run.
    auto loads = std::count_if(capture.Lines().begin(), capture.Lines().end(),
                               [](const auto& line) { return line.second.find("Scene 'S") != std::string::npos; });
    EXPECT_GT(loads, 50); // scenes did change, many times
}

} // namespace
