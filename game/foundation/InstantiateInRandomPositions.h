#pragma once
// InstantiateInRandomPositions: shows copies of a template at random spawn points, one every
// `frequency` ms of real time, each for `objectLifeTime` ms, avoiding the latest few points. Hidden
// copies are kept and reused.

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/foundation/PoolTimeObject.h"

namespace engine {
class Transform;
}

// Responsibility: a decoration that pops up copies of an object at random points.
class InstantiateInRandomPositions : public engine::Component {
public:
    // Draws of a spawn point beyond the first, at most, to avoid the latest points.
    static constexpr int MAX_REDRAWS = 100;

    engine::Resources::TemplateFactory objectToInstantiate;
    std::vector<engine::GameObject*> spawnPoints;
    int frequency = 1000;
    int objectLifeTime = 5000;
    int lastPositionsToIgnore = 4;

    std::vector<PoolTimeObject> pool;
    std::deque<int> lastIndexes;
    float spawnTime = 0.0f;
    // How many draws the latest spawn took (for the tools that look at it).
    int lastDrawCount = 0;

    std::string TypeName() const override { return "InstantiateInRandomPositions"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Spawn(float now);
};
