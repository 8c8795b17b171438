/*
 * Builds stars under fresh holders and steps the engine to follow the two ways a star lights up.
 * PlayAnimation sets fired, swaps the empty picture for the renderer and leaves the sparkles to an
 * event in the clip. EnableImmediately lights the renderer and starts neither.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/PresentationFixture.h"
#include "game/level/Star.h"

namespace {

class StarTest : public enginetest::PresentationFixture {};

TEST_F(StarTest, StartsEmptyPopsInAndSparklesUntilTheSparklesDie)
{
    Star* star = Star::Build(engine::GameObject::Create("Holder"), 1.0f);
    engine->Step();
    EXPECT_TRUE(star->empty->ActiveSelf());
    EXPECT_FALSE(star->myRenderer->IsEnabled());
    EXPECT_FALSE(star->fired);

    star->PlayAnimation(false);
    EXPECT_TRUE(star->fired);
    EXPECT_TRUE(star->myRenderer->IsEnabled());
    EXPECT_FALSE(star->empty->ActiveSelf());
    EXPECT_TRUE(star->myAnimation->IsPlaying(Star::APPEAR_CLIP));
    EXPECT_FALSE(star->myParticleSystem->ActiveSelf());
    engine->RunFrames(15); // past the clip's event
    EXPECT_TRUE(star->flag);
    EXPECT_TRUE(star->myParticleSystem->ActiveSelf());
    // No further call is made on the star: flag and the particle object must go off by themselves.
    engine->RunFrames(60);
    EXPECT_FALSE(star->flag);
    EXPECT_FALSE(star->myParticleSystem->ActiveSelf());

    Star* other = Star::Build(engine::GameObject::Create("Holder"), 1.0f);
    other->EnableImmediately(); // a star already earned: lit, no clip, no sparkles
    // The same 15 frames raised flag on the first star, so a clip started here would show.
    engine->RunFrames(15);
    EXPECT_TRUE(other->myRenderer->IsEnabled());
    EXPECT_FALSE(other->flag);
}

} // namespace
