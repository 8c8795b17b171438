/*
 * Checks lookups, component searches and sibling order on one small object tree. Each test builds
 * the tree afresh inside the fixture's engine; its inactive branch tells apart the searches that
 * skip inactive objects from those that reach them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Recorder;

namespace {

class Marker : public engine::Component {};

class GameObjectTest : public EngineFixture {
protected:
    // root
    //   chipA
    //   tile (inactive)
    //     chipB  [Marker]
    //   chipC    [Marker]
    engine::GameObject* Build()
    {
        engine::GameObject* root = engine::GameObject::Create("root");
        engine::GameObject::Create("chipA", root);
        engine::GameObject* tile = engine::GameObject::Create("tile", root);
        engine::GameObject::Create("chipB", tile)->AddComponent<Marker>();
        engine::GameObject::Create("chipC", root)->AddComponent<Marker>();
        // Only tile's own flag is cleared, yet chipB below it counts as inactive too, which the
        // searches rely on.
        tile->SetActive(false);
        return root;
    }
};

TEST_F(GameObjectTest, FindsChildrenByNamePathAndContainedText)
{
    engine::GameObject* root = Build();
    EXPECT_EQ(root->FindChild("chipA")->Name(), "chipA");
    EXPECT_EQ(root->FindChild("tile/chipB")->Name(), "chipB");
    EXPECT_EQ(root->FindChild("nothing"), nullptr);
    EXPECT_EQ(root->FindLastChildContaining("chip")->Name(), "chipC");
    EXPECT_EQ(root->FindDescendant("chipB")->Name(), "chipB");
    // With false the search leaves out inactive objects, and chipB sits under the inactive tile;
    // the default above does find it.
    EXPECT_EQ(root->FindDescendant("chipB", false), nullptr);
    EXPECT_EQ(engine::GameObject::Find("root/chipC")->Name(), "chipC");
    EXPECT_EQ(engine::GameObject::Find("root/tile/chipB"), nullptr); // inactive
    EXPECT_EQ(root->Path(), "root");
    EXPECT_EQ(root->FindChild("tile/chipB")->Path(), "root/tile/chipB");
}

TEST_F(GameObjectTest, FindsComponentsInChildrenInactiveOnRequest)
{
    engine::GameObject* root = Build();
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->GetGameObject()->Name(), "chipC");
    // Tile comes before chipC among the siblings, so once inactive objects count, chipB is met
    // first.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->GetGameObject()->Name(), "chipB");
    // The upward search begins at the object itself and accepts it although it is inactive in the
    // hierarchy.
    EXPECT_EQ(root->FindChild("tile/chipB")->GetComponentInParent<Marker>()->GetGameObject()->Name(), "chipB");
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(GameObjectTest, SiblingOrderCanBeChanged)
{
    engine::GameObject* root = Build();
    engine::GameObject* c = root->FindChild("chipC");
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(c->SiblingIndex(), 0);
    c->SetAsLastSibling();
    // The order went from chipC, chipA, tile back to chipA, tile, chipC, so the last of three
    // children has index 2.
    EXPECT_EQ(root->Child(2), c);
}

} // namespace
