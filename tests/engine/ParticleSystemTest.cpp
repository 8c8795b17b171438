/*
 * Steps particles, debris and trails through known stretches of time and checks what is left
 * alive, where it is and how it looks. The first two tests drive a ParticleSimulation by hand at
 * 1/60 second a step. The other two build game objects and let whole engine frames move them, so
 * they also cover the components' enabling, disabling and expiry.
 */
#include <gtest/gtest.h>

#include "engine/render/DebrisBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"
#include "support/PresentationFixture.h"

using engine::ParticleSettings;
using engine::ParticleSimulation;
using enginetest::PresentationFixture;

namespace {

class ParticleSystemTest : public PresentationFixture {
protected:
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }
};

TEST_F(ParticleSystemTest, AliveCountsAtAFixedFrameTime)
{
    struct Case {
        const char* what;
        float rate;
        float lifetime;
        bool looping;
        std::vector<engine::ParticleBurst> bursts;
        int frames;
        int expected;
    };
    // The counts follow from 60 frames to the second. A steady stream holds rate times lifetime,
    // 30 * 0.5 = 15; after 10 frames 30 * 10 / 60 = 5 are born and none has died. Frame 61 is just
    // past the one-second cycle, so the second burst of 4 lives and the first is long gone. With
    // looping off, births end at 1.0 s and the last particle is dead by 1.2 s, before frame 90.
    const Case cases[] = {
        {"steady stream", 30, 0.5f, true, {}, 60, 15},
        {"stream just started", 30, 0.5f, true, {}, 10, 5},
        {"burst at start", 0, 1.0f, false, {{0, 12}}, 30, 12},
        {"burst expired", 0, 1.0f, false, {{0, 12}}, 63, 0},
        {"bursts every cycle", 0, 0.25f, true, {{0, 4}}, 61, 4},
        {"duration ends emission", 60, 0.2f, false, {}, 90, 0},
    };
    for (const Case& c : cases) {
        ParticleSettings s;
        s.rate = c.rate;
        s.lifetimeMin = s.lifetimeMax = c.lifetime;
        s.looping = c.looping;
        s.bursts = c.bursts;
        s.duration = 1.0f;
        ParticleSimulation sim(s, 1);
        sim.Play();
        for (int i = 0; i < c.frames; ++i) {
            sim.Step(1.0f / 60.0f, {});
        }
        // One particle of slack, since summed float time can move a birth or a death by a frame.
        EXPECT_NEAR(sim.AliveCount(), c.expected, 1) << c.what;
    }
}

TEST_F(ParticleSystemTest, StartColourModes)
{
    struct Case {
        engine::ParticleColourMode mode;
        float firstR, lastR; // red of the first and the last particle born over one second
    };
    const Case cases[] = {
        {engine::ParticleColourMode::ONE, 1, 1},
        {engine::ParticleColourMode::GRADIENT, 1, 0},
    };
    for (const Case& c : cases) {
        ParticleSettings s;
        s.rate = 60;
        // Lives outlast the one-second run, so front() is still the first particle born.
        s.lifetimeMin = s.lifetimeMax = 5;
        s.colourMode = c.mode;
        s.colourA = engine::Color(1, 0, 0);
        s.colourB = engine::Color(0, 0, 1);
        s.fadeOut = false;
        ParticleSimulation sim(s, 3);
        sim.Play();
        for (int i = 0; i < 60; ++i) {
            sim.Step(1.0f / 60.0f, {});
        }
        // Must stop the test on failure: front() and back() need a list that is not empty.
        ASSERT_GT(sim.AliveCount(), 50);
        EXPECT_NEAR(sim.Particles().front().colour.r, c.firstR, 0.05f);
        EXPECT_NEAR(sim.Particles().back().colour.r, c.lastR, 0.05f);
    }
}

TEST_F(ParticleSystemTest, ComponentPlaysOnEnableEmitsAndFallsUnderGravity)
{
    ParticleSettings s;
    // No stream of its own, so the count after Emit is exact.
    s.rate = 0;
    s.lifetimeMin = s.lifetimeMax = 2;
    s.speedMin = s.speedMax = 0;
    s.gravity = 1;
    s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    s.colourA = engine::Color(1, 0, 0);
    s.colourB = engine::Color(0, 0, 1);
    engine::GameObject* o = engine::GameObject::Create("fx");
    o->GetTransform().SetLocalPosition({1, 2, 0});
    auto* ps = o->AddComponent<engine::ParticleSystem>(s);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Emit(5);
    EXPECT_EQ(ps->AliveCount(), 5);
    Frames(30);
    for (const engine::Particle& p : ps->Simulation().Particles()) {
        EXPECT_LT(p.position.y, 2 - 1.0f); // half a second of free fall: about 1.2 units
        // Neither end colour has green, so no mix of them may have it.
        EXPECT_FLOAT_EQ(p.colour.g, 0);
    }
    EXPECT_TRUE(ps->HasLiveParticles());
    o->SetActive(false);
    EXPECT_FALSE(ps->HasLiveParticles());
}

TEST_F(ParticleSystemTest, DebrisFallsSpinsAndExpiresAndTrailsFadeWhenStill)
{
    engine::GameObject* o = engine::GameObject::Create("chip");
    auto* body = o->AddComponent<engine::DebrisBody>();
    body->motion.lifetime = 1.0f;
    // In half a second x moves 2 * 0.5 = 1 and the angle 90 * 0.5 = 45.
    body->AddForce({2, 5});
    body->AddTorque(90);
    // The body destroys its object, so the later check asks this reference and not the raw
    // pointer.
    engine::Ref<engine::GameObject> ref(o);
    Frames(30);
    EXPECT_NEAR(o->GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(o->GetTransform().Rotation(), 45, 1);
    // 70 frames in all, about 1.17 s, beyond the lifetime of 1 s.
    Frames(40);
    EXPECT_FALSE(ref);

    engine::GameObject* mover = engine::GameObject::Create("mover");
    auto* trail = mover->AddComponent<engine::Trail>();
    trail->time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        mover->GetTransform().SetLocalPosition({i * 0.2f, 0, 0});
        engine->Step();
    }
    EXPECT_GT(trail->PointCount(), 5u);
    // 20 still frames last 0.33 s, longer than the 0.25 s a point is kept.
    Frames(20);
    EXPECT_LE(trail->PointCount(), 1u);
}

} // namespace
