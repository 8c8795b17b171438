/*
 * Runs the spawner at 60 frames a second on a controlled clock and checks where copies appear, how
 * long they show and when they are used again. MakeSpawner supplies the points and a factory that
 * counts what it makes, and the tests read the spawner's own fields after each frame. Frame moves
 * the real-time clock and the engine together, and the tests must go through it for spawns to come
 * at the right moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/foundation/InstantiateInRandomPositions.h"
#include "game/support/FlowFixture.h"

namespace {

class InstantiateInRandomPositionsTest : public gametest::FlowFixture {
protected:
    InstantiateInRandomPositions* MakeSpawner(int points)
    {
        engine::GameObject* root = engine::GameObject::Create("Spawner");
        // Inactive while it is put together, so the component does not start before its points and
        // factory are set.
        root->SetActive(false);
        auto* spawner = root->AddComponent<InstantiateInRandomPositions>();
        for (int i = 0; i < points; ++i) {
            engine::GameObject* point = engine::GameObject::Create("Point" + std::to_string(i), root);
            point->GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
            spawner->spawnPoints.push_back(point);
        }
        // Called when the spawner needs a new copy, so `made` counts creations and not spawns: a
        // reused copy leaves it alone.
        spawner->objectToInstantiate = [this] {
            ++made;
            return engine::GameObject::Create("Copy");
        };
        root->SetActive(true);
        return spawner;
    }
    // One frame of 1/60 s, on the real-time clock too.
    void Frame()
    {
        realTime += 1.0 / 60.0;
        engine->Step();
    }
    static int Shown(const InstantiateInRandomPositions* spawner)
    {
        int shown = 0;
        for (const PoolTimeObject& entry : spawner->pool) {
            // An entry may refer to an object that is gone, so the reference is checked before its
            // active state is asked for.
            shown += entry.obj.Get() != nullptr && entry.obj.Get()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    int made = 0;
};

TEST_F(InstantiateInRandomPositionsTest, WithThreePointsAndFourAvoidedEverySpawnFromTheFourthTakes101Draws)
{
    // A fixed seed repeats the same draws on every run, which the exact checks on the fourth and
    // fifth spawn rely on.
    engine::Random::Seed(7);
    InstantiateInRandomPositions* spawner = MakeSpawner(3);
    Frame();
    struct Spawn {
        int draws;
        bool allRecent; // every point was among the latest before the draw
    };
    std::vector<Spawn> spawns;
    float lastSpawn = spawner->spawnTime;
    // When a spawn is noticed, `lastIndexes` already includes the new point. The copy from the
    // frame before shows what the draw had to avoid.
    std::deque<int> before = spawner->lastIndexes;
    for (int f = 0; f < 60 * 12; ++f) {
        Frame();
        // A changed `spawnTime` is the sign that a spawn took place in this frame.
        if (spawner->spawnTime != lastSpawn) {
            lastSpawn = spawner->spawnTime;
            bool all = true;
            for (int i = 0; i < 3; ++i) {
                all = all && std::find(before.begin(), before.end(), i) != before.end();
            }
            spawns.push_back({spawner->lastDrawCount, all});
        }
        EXPECT_LE(static_cast<int>(spawner->lastIndexes.size()), spawner->lastPositionsToIgnore);
        before = spawner->lastIndexes;
    }
    ASSERT_GE(spawns.size(), 8u);
    // The first three land on points not used yet; the fourth and fifth find every point recent.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(spawns[i].allRecent);
    }
    EXPECT_TRUE(spawns[3].allRecent);
    EXPECT_TRUE(spawns[4].allRecent);
    for (size_t i = 0; i < spawns.size(); ++i) {
        if (spawns[i].allRecent) {
            // With 3 points and 4 to avoid, no draw can succeed once all are recent. The spawner
            // gives up after 101 draws and still spawns.
            EXPECT_EQ(spawns[i].draws, 101) << "spawn " << i + 1;
        } else {
            EXPECT_LE(spawns[i].draws, 101) << "spawn " << i + 1;
        }
    }
}

TEST_F(InstantiateInRandomPositionsTest, CopiesShowForTheirLifeAndAreReusedOnceHidden)
{
    InstantiateInRandomPositions* spawner = MakeSpawner(8);
    // The first spawn comes once more than a second has passed since the start.
    for (int f = 0; f < 61; ++f) {
        Frame();
    }
    EXPECT_EQ(made, 0);
    Frame();
    Frame();
    EXPECT_EQ(made, 1);
    int most = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        Frame();
        most = std::max(most, Shown(spawner));
    }
    // Over 20 seconds the lives of the copies overlap, with four or five visible at the busiest
    // moment.
    EXPECT_LE(most, 5);
    EXPECT_GE(most, 4);
    // A new copy only when no pooled one was hidden at a spawn: six at most, the pool reused after.
    EXPECT_LE(made, 6);
    // Each copy made stays in the pool, hidden or shown, so the two counts agree.
    EXPECT_EQ(static_cast<int>(spawner->pool.size()), made);
}

TEST_F(InstantiateInRandomPositionsTest, WithoutSpawnPointsNothingIsShown)
{
    InstantiateInRandomPositions* spawner = MakeSpawner(0);
    // Five seconds are well past the first spawn, which would come after little more than one.
    for (int f = 0; f < 60 * 5; ++f) {
        Frame();
    }
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(spawner->pool.empty());
}

} // namespace
