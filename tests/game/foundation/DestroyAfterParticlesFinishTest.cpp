/*
 * Checks that an effect object removes itself once the particles of a system on its child have
 * come and gone. MakeEffect sets up the burst before activating the object; the component turns
 * `active` when particles appear, and an effect that never emits is left alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/DestroyAfterParticlesFinish.h"
#include "game/support/FlowFixture.h"

namespace {

class DestroyAfterParticlesFinishTest : public gametest::FlowFixture {
protected:
    // An effect whose system sits on a child, emitting `count` particles at once.
    engine::GameObject* MakeEffect(int count)
    {
        engine::GameObject* effect = engine::GameObject::Create("Effect");
        effect->SetActive(false);
        engine::ParticleSettings s;
        s.rate = 0;
        // Half a second is 30 frames, so the burst is alive after 10 frames and gone after 50.
        s.lifetimeMin = s.lifetimeMax = 0.5f;
        if (count > 0) {
            s.bursts = {{0.0f, count}};
        }
        engine::GameObject::Create("Burst", effect)->AddComponent<engine::ParticleSystem>(s);
        effect->AddComponent<DestroyAfterParticlesFinish>();
        effect->SetActive(true);
        return effect;
    }
};

TEST_F(DestroyAfterParticlesFinishTest, AnEffectIsRemovedOnceItsParticlesHaveComeAndGone)
{
    // The Ref reads null once the object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> effect(MakeEffect(10));
    engine->RunFrames(10);
    ASSERT_NE(effect.Get(), nullptr);
    EXPECT_TRUE(effect->GetComponent<DestroyAfterParticlesFinish>()->active);
    engine->RunFrames(40);
    EXPECT_EQ(effect.Get(), nullptr);
}

TEST_F(DestroyAfterParticlesFinishTest, AnEffectThatNeverEmitsStays)
{
    engine::Ref<engine::GameObject> effect(MakeEffect(0));
    engine->RunFrames(120);
    ASSERT_NE(effect.Get(), nullptr);
    // Still false after two seconds: having no particles yet must not be taken for having
    // finished.
    EXPECT_FALSE(effect->GetComponent<DestroyAfterParticlesFinish>()->active);
}

} // namespace
