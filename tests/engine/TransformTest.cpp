/*
 * Checks how local position, rotation and scale combine through parents into world placement, and
 * what reparenting does to them. Each test builds a small hierarchy, changes one link or one local
 * value and reads the world result back at once, with no engine step in between. A parent scales a
 * child's local position first, then rotates it, then adds its own position.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;

namespace {

class TransformTest : public EngineFixture {};

void ExpectNear(engine::Vec3 a, engine::Vec3 b)
{
    // These checks do not stop the test, so one call reports each axis that is off. The tolerance
    // leaves room for float rounding in rotations.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPointsThroughParentsAndBack)
{
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::Transform& p = parent->GetTransform();
    p.SetLocalPosition({10, 20, -1});
    p.SetLocalRotation(90.0f);
    p.SetLocalScale({2, 2, 1});
    engine::GameObject* child = engine::GameObject::Create("child", parent);
    // Doubling gives (2, 0, -2), the quarter turn (0, 2, -2), and adding the parent's position
    // (10, 22, -3).
    child->GetTransform().SetLocalPosition({1, 0, -2});

    // Rotated a quarter turn and doubled: local x becomes world y.
    ExpectNear(child->GetTransform().Position(), {10, 22, -3});
    // The point goes out to (2, 26, 4), so the way back has to undo the offset, the turn and the
    // scale.
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({3, 4, 5})), {3, 4, 5});
    EXPECT_NEAR(child->GetTransform().Rotation(), 90.0f, 1e-4f);
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 1});

    // The world origin is local (-10, 5, 1) under this parent, so setting a world position must
    // convert it first.
    child->GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child->GetTransform().Position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocalOnRequest)
{
    engine::GameObject* a = engine::GameObject::Create("a");
    a->GetTransform().SetLocalPosition({5, 0, 0});
    a->GetTransform().SetLocalScale({2, 2, 1});
    a->GetTransform().SetLocalRotation(30.0f);
    engine::GameObject* b = engine::GameObject::Create("b");
    b->GetTransform().SetLocalPosition({1, 1, -1});
    b->GetTransform().SetLocalRotation(45.0f);

    // By default the world placement stays and the local one is recomputed: b's local rotation
    // becomes 45 - 30 = 15 degrees and its scale one half.
    b->SetParent(a);
    ExpectNear(b->GetTransform().Position(), {1, 1, -1});
    EXPECT_NEAR(b->GetTransform().Rotation(), 45.0f, 1e-3f);
    ExpectNear(b->GetTransform().LossyScale(), {1, 1, 1});

    engine::GameObject* c = engine::GameObject::Create("c");
    c->GetTransform().SetLocalPosition({1, 0, 0});
    // Passing false keeps the local values instead, so c moves in the world.
    c->SetParent(a, false);
    ExpectNear(c->GetTransform().LocalPosition(), {1, 0, 0});

    b->SetParent(nullptr);
    ExpectNear(b->GetTransform().Position(), {1, 1, -1});
    EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(TransformTest, WorldPlacementFollowsEveryChangeUpTheHierarchy)
{
    engine::GameObject* grand = engine::GameObject::Create("grand");
    engine::GameObject* parent = engine::GameObject::Create("parent", grand);
    engine::GameObject* child = engine::GameObject::Create("child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(child->GetTransform().Position(), {1, 0, 0});

    // The child was read just before, so a world position left over from that read would fail
    // here.
    grand->GetTransform().SetLocalPosition({0, 5, 0});
    ExpectNear(child->GetTransform().Position(), {1, 5, 0});
    parent->GetTransform().SetLocalScale({3, 3, 1});
    ExpectNear(child->GetTransform().Position(), {3, 5, 0});
    parent->GetTransform().SetLocalRotation(180.0f);
    ExpectNear(child->GetTransform().Position(), {-3, 5, 0});

    engine::GameObject* other = engine::GameObject::Create("other");
    other->GetTransform().SetLocalPosition({100, 0, 0});
    // The local (1, 0, 0) is kept and the old parents' scale and turn drop out: 100 + 1 = 101.
    child->SetParent(other, false);
    ExpectNear(child->GetTransform().Position(), {101, 0, 0});
}

TEST_F(TransformTest, ParentInsideOwnSubtreeIsRefused)
{
    engine::log::Capture capture;
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b", a);
    // This would close a loop between a and b; both links must stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(capture.Contains("own descendant"));
}

} // namespace
