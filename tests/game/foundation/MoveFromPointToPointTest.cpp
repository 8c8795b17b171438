/*
 * Follows an object that flies between two points and checks its position, its facing and its
 * travel target over whole frames. The mover's per is the way covered from A (0) to B (1), dPer is
 * the end it is heading for, and the sign of the x scale shows the facing. With bounce the target
 * flips at each end; without it the flight starts again at A.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/foundation/MoveFromPointToPoint.h"
#include "game/support/FlowFixture.h"

namespace {

class MoveFromPointToPointTest : public gametest::FlowFixture {
protected:
    // The root is inactive while the points, the moved object and the options are filled in, so
    // the mover first runs with a complete setup. bird is overwritten by each call and refers to
    // the latest flight.
    MoveFromPointToPoint* MakeMover(bool bounce, bool randomize)
    {
        engine::GameObject* root = engine::GameObject::Create("Flight");
        root->SetActive(false);
        engine::GameObject* a = engine::GameObject::Create("A", root);
        a->GetTransform().SetLocalPosition({-2, 0, 0});
        engine::GameObject* b = engine::GameObject::Create("B", root);
        b->GetTransform().SetLocalPosition({2, 1, 0});
        bird = engine::GameObject::Create("Bird", root);
        auto* mover = root->AddComponent<MoveFromPointToPoint>();
        mover->objectToMove = bird;
        mover->pointA = a;
        mover->pointB = b;
        mover->bounce = bounce;
        mover->randomizeAtStart = randomize;
        root->SetActive(true);
        return mover;
    }
    // Steps before testing, so the condition is first looked at after one frame; -1 means it never
    // held within the limit.
    int FramesUntil(const std::function<bool()>& condition, int limit = 500)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            engine->Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }
    engine::Vec3 BirdAt() const { return bird->GetTransform().LocalPosition(); }
    float Facing() const { return bird->GetTransform().LocalScale().x; }

    engine::GameObject* bird = nullptr;
};

TEST_F(MoveFromPointToPointTest, WithoutBounceItRunsFromAToBJumpsBackAndRunsAgainFacingB)
{
    MoveFromPointToPoint* mover = MakeMover(false, false);
    // Half of a one-second pass: x is -2 + 0.5 * 4 = 0 and y is 0.5 * 1 = 0.5.
    engine->RunFrames(30);
    EXPECT_NEAR(mover->per, 0.5f, 1e-3f);
    EXPECT_NEAR(BirdAt().x, 0.0f, 1e-2f);
    EXPECT_NEAR(BirdAt().y, 0.5f, 1e-2f);
    // One pass takes a second (to within a frame); on arrival it starts again at A, facing B.
    int frames = FramesUntil([mover] { return mover->per < 0.5f; });
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(mover->per, 0.0f);
    EXPECT_EQ(mover->dPer, 1.0f);
    EXPECT_EQ(BirdAt().x, -2.0f);
    EXPECT_EQ(Facing(), 1.0f);
    // 45 frames are three quarters of a pass, so x is -2 + 0.75 * 4 = 1. This shows the second
    // pass runs at the same speed as the first.
    engine->RunFrames(45);
    EXPECT_NEAR(BirdAt().x, 1.0f, 1e-2f);
}

TEST_F(MoveFromPointToPointTest, WithBounceItTurnsAtEachEnd)
{
    MoveFromPointToPoint* mover = MakeMover(true, false);
    EXPECT_NEAR(FramesUntil([mover] { return mover->dPer == 0.0f; }), 60, 1);
    EXPECT_EQ(BirdAt().x, 2.0f);
    EXPECT_EQ(Facing(), -1.0f);
    EXPECT_NEAR(FramesUntil([mover] { return mover->dPer == 1.0f; }), 60, 1);
    EXPECT_EQ(BirdAt().x, -2.0f);
    EXPECT_EQ(Facing(), 1.0f);
}

TEST_F(MoveFromPointToPointTest, ARandomStartIsNeverAtAnEndAndFacesItsWay)
{
    // Forty seeds try many starting points and both directions. Each flight is destroyed and a
    // frame stepped before the next is built, so only one mover runs at a time.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        MoveFromPointToPoint* mover = MakeMover(true, true);
        engine->Step();
        EXPECT_GT(mover->per, 0.0f);
        EXPECT_LT(mover->per, 1.0f);
        EXPECT_EQ(Facing(), mover->dPer == 0.0f ? -1.0f : 1.0f);
        engine::Destroy(mover->GetGameObject());
        engine->Step();
    }
}

} // namespace
