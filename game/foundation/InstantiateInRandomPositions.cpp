/*
 * Update makes two passes: it lets Spawn show one copy when the interval has passed, then hides
 * the copies whose life has run out. Spawn picks a point and wakes a hidden pool entry, or makes a
 * new copy when none is hidden. The two meet in the pool, where each entry's start time decides
 * when it is hidden.
 */
#include "game/foundation/InstantiateInRandomPositions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void InstantiateInRandomPositions::Start() { spawnTime = engine::Time::RealTimeSinceStartup(); }

void InstantiateInRandomPositions::Update()
{
    float now = engine::Time::RealTimeSinceStartup();
    // Without spawn points there is nowhere to show a copy.
    if (!spawnPoints.empty() && now - spawnTime > static_cast<float>(frequency) / 1000.0f) {
        Spawn(now);
    }
    for (PoolTimeObject& entry : pool) {
        engine::GameObject* copy = entry.obj.Get();
        if (copy != nullptr && copy->ActiveSelf() &&
            entry.startTime + static_cast<float>(objectLifeTime) / 1000.0f < now) {
            copy->SetActive(false);
        }
    }
}

void InstantiateInRandomPositions::Spawn(float now)
{
    spawnTime = now;
    int count = static_cast<int>(spawnPoints.size());
    auto recent = [this](int i) { return std::find(lastIndexes.begin(), lastIndexes.end(), i) != lastIndexes.end(); };
    int index = engine::Random::Range(0, count);
    lastDrawCount = 1;
    // With four points and four remembered indexes every draw is recent, so the cap ends the loop
    // after 101 draws and a recent point is used.
    for (int redraw = 0; redraw < MAX_REDRAWS && recent(index); ++redraw) {
        index = engine::Random::Range(0, count);
        ++lastDrawCount;
    }
    engine::GameObject* point = spawnPoints[static_cast<size_t>(index)];
    engine::Vec3 at = point != nullptr ? point->GetTransform().Position() : GetTransform().Position();

    bool reused = false;
    for (PoolTimeObject& entry : pool) {
        engine::GameObject* copy = entry.obj.Get();
        if (copy != nullptr && !copy->ActiveSelf()) {
            copy->GetTransform().SetPosition(at);
            copy->SetActive(true);
            entry.startTime = spawnTime;
            reused = true;
            break;
        }
    }
    if (!reused && objectToInstantiate) {
        if (engine::GameObject* copy = engine::Instantiate(objectToInstantiate, at, GetGameObject())) {
            pool.push_back({copy, spawnTime});
        }
    }
    // One index leaves before one joins, so with the default of 4 the fifth spawn drops the first
    // index.
    if (static_cast<int>(lastIndexes.size()) >= lastPositionsToIgnore && !lastIndexes.empty()) {
        lastIndexes.pop_front();
    }
    lastIndexes.push_back(index);
}
