/*
 * Checks that particle systems are started and stopped by their index, through direct calls and
 * through animation event strings of the form name:index. One table of steps runs against the same
 * two systems, so each row starts from the state the row before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/ParticlesPlayStop.h"
#include "game/support/FlowFixture.h"

namespace {

class ParticlesPlayStopTest : public gametest::FlowFixture {};

TEST_F(ParticlesPlayStopTest, StartsAndStopsSystemsByIndexFromCallsAndAnimationEvents)
{
    engine::GameObject* root = engine::GameObject::Create("Showers");
    // Inactive while the object list is filled, so activation finds all three entries.
    root->SetActive(false);
    engine::ParticleSettings s;
    s.playOnAwake = false;
    s.looping = true;
    std::vector<engine::ParticleSystem*> systems;
    auto* playStop = root->AddComponent<ParticlesPlayStop>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* o = engine::GameObject::Create("System" + std::to_string(i), root);
        systems.push_back(o->AddComponent<engine::ParticleSystem>(s));
        playStop->objects.push_back(o);
    }
    // An object without a system keeps its slot as null, so the indexes still match the object
    // list.
    playStop->objects.push_back(engine::GameObject::Create("NoSystem", root));
    root->SetActive(true);
    ASSERT_EQ(playStop->particleSystems.size(), 3u);
    EXPECT_EQ(playStop->particleSystems[2], nullptr);

    struct Step {
        std::string event; // empty: call StartParticles(1)
        bool first;
        bool second;
    };
    // A text index, an index past the end, the null slot 2 and an unknown event name must each
    // leave both systems as they were.
    const std::vector<Step> steps = {
        {"StartParticles:0", true, false}, {"", true, true},          {"StopParticles:0", false, true},
        {"StartParticles:x", false, true}, {"StartParticles:7", false, true}, {"StopParticles:2", false, true},
        {"Other:0", false, true},          {"StopParticles:1", false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.event);
        if (step.event.empty()) {
            playStop->StartParticles(1);
        } else {
            playStop->OnAnimationEvent(step.event);
        }
        EXPECT_EQ(systems[0]->IsPlaying(), step.first);
        EXPECT_EQ(systems[1]->IsPlaying(), step.second);
    }
}

} // namespace
