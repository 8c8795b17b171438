/*
 * Checks that a scroll view places its content within the call that sets the vertical position.
 * The test builds a canvas, a view and a tall content, runs one frame so the layout has sizes,
 * then sets positions and reads the content back with no further frame between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/MyScrollRect.h"
#include "game/support/FlowFixture.h"

namespace {

class MyScrollRectTest : public gametest::FlowFixture {};

TEST_F(MyScrollRectTest, AVerticalJumpPlacesTheContentAtOnce)
{
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
    engine::GameObject* view = engine::GameObject::Create("View", canvas);
    view->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* contentObject = engine::GameObject::Create("Content", view);
    auto* content = contentObject->AddComponent<engine::RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    // Taller than the 960 reference height by 3000, which is the distance left to scroll.
    content->sizeDelta = {0, 3960};
    auto* scroll = view->AddComponent<MyScrollRect>();
    scroll->content = content;
    engine->Step();
    ASSERT_NEAR(scroll->ScrollRange(), 3000.0f, 1.0f);

    for (float value : std::vector<float>{0.0f, 0.25f, 1.0f, 1.5f}) {
        scroll->SetVerticalNormalizedPositionDirty(value);
        float clamped = value > 1.0f ? 1.0f : value;
        // Position 1 is the top, where y is 0. For 0.25 the content sits at 0.75 * 3000 = 2250,
        // and 1.5 is held at 1.
        EXPECT_NEAR(content->anchoredPosition.y, (1.0f - clamped) * 3000.0f, 0.5f) << value;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), clamped, 1e-3f) << value;
    }
}

} // namespace
