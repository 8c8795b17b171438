/*
 * A scroll view 300 pixels high holds content 1300 pixels high, and the tests move it by position,
 * drag, wheel and inertia. Input is injected and takes effect when the engine steps, so each
 * press, move or release is followed by a step. Results are read from the content's anchored y,
 * which is 0 at the top and 1000 at the bottom, or from the normalised position, which runs the
 * other way from 1 to 0. The later tests check how a drag shares the pointer with buttons in the
 * content and with objects in the world behind it.
 */
#include <gtest/gtest.h>

#include "engine/input/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "support/PresentationFixture.h"

using engine::Input;
using engine::ScrollView;
using engine::Vec2;
using enginetest::PresentationFixture;

namespace {

class ScrollViewTest : public PresentationFixture {
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        auto* canvas = MakeCanvas();
        auto* view = MakeRect("view", canvas->GetGameObject(), {0, 0, 400, 300});
        view->GetGameObject()->AddComponent<engine::Image>();
        content = MakeRect("content", view->GetGameObject(), {});
        // Anchored to the view's top edge over its full width, with the pivot at the content's own
        // top. An anchored y of 0 therefore shows the top, and a larger y pushes the content up to
        // reveal what lies below.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1300}; // 1000 pixels hidden
        scroll = view->GetGameObject()->AddComponent<ScrollView>();
        scroll->content = content;
        canvas->Layout();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }
    engine::RectTransform* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, NormalisedPositionRunsFromBottomToTop)
{
    struct Case {
        float set;
        float expectedOffset; // content's anchored y
        float read;
    };
    // The offset is (1 - position) * 1000, so 0.25 gives 750. Values outside 0 to 1 are clamped: 2
    // acts as 1 and -1 as 0.
    const Case cases[] = {{1, 0, 1}, {0, 1000, 0}, {0.25f, 750, 0.25f}, {2, 0, 1}, {-1, 1000, 0}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.expectedOffset) << c.set;
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), c.read) << c.set;
    }
}

TEST_F(ScrollViewTest, DragMovesTheContentThenInertiaCarriesItAndStops)
{
    scroll->SetVerticalNormalizedPosition(1);
    Input::InjectPress({200, 100});
    engine->Step();
    // The pointer climbs 15 pixels a frame, from 100 to 250. Spreading the drag over frames gives
    // the view a steady speed to carry on with after the release.
    for (int i = 1; i <= 10; ++i) {
        Input::InjectMove({200, 100.0f + i * 15});
        engine->Step();
    }
    float dragged = content->anchoredPosition.y;
    EXPECT_GT(dragged, 100); // content follows the finger up (the threshold eats a little)
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
    Input::InjectRelease({200, 250});
    engine->Step();
    EXPECT_GT(scroll->Velocity(), 0);
    Frames(30);
    EXPECT_GT(content->anchoredPosition.y, dragged + 20); // still gliding
    // Ten seconds at 60 frames a second, long enough for the glide to die out. The velocity must
    // reach exactly 0 and not merely become small.
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), 0);
    EXPECT_LE(content->anchoredPosition.y, 1000);

    scroll->SetVerticalNormalizedPosition(0.5f);
    Input::InjectPress({200, 100});
    engine->Step();
    Input::InjectMove({200, 200});
    engine->Step();
    Input::InjectRelease({200, 200});
    engine->Step();
    // The release after a quick 100 pixel drag would leave the content gliding. StopMovement has
    // to end that at once, so the ten frames that follow change nothing.
    scroll->StopMovement();
    float at = content->anchoredPosition.y;
    Frames(10);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, at);
}

TEST_F(ScrollViewTest, MouseWheelOverTheViewScrolls)
{
    scroll->SetVerticalNormalizedPosition(0.5f);
    // The wheel acts on the view under the pointer, so the pointer is placed there first.
    Input::InjectMove({200, 150});
    Input::InjectWheel(2);
    engine->Step();
    // Half way is an offset of 500. Two notches up move it by 120, which is 60 a notch, towards
    // the top.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 500 - 120);
    // A hundred notches down would be 6000 pixels, far past the end, so the position must stop at
    // 0.
    Input::InjectWheel(-100);
    engine->Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, DragCancelsTheClickOfAButtonInside)
{
    // The button fills the top 100 pixels of the content. With the view scrolled to its top, that
    // is screen y 200 to 300, and the tap at 250 lands in its middle.
    auto* rt = MakeRect("button", content->GetGameObject(), {0, 0, 400, 100});
    rt->anchorMin = {0, 1};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {0, 0};
    rt->GetGameObject()->AddComponent<engine::Image>();
    auto* button = rt->GetGameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    engine->Step();
    Tap({200, 250});
    EXPECT_EQ(clicks, 1);
    Input::InjectPress({200, 250});
    engine->Step();
    // The pointer moves 30 pixels and is let go at 280, still over the button, so it is the drag
    // and not a release elsewhere that cancels the click.
    Input::InjectMove({200, 280});
    engine->Step();
    Input::InjectRelease({200, 280});
    engine->Step();
    EXPECT_EQ(clicks, 1);
}

// A view over the world (the map) drags on presses that reach the world, whose objects still get
// their pointer events; without the flag the world press leaves the view alone.
TEST_F(ScrollViewTest, ViewOverTheWorldDragsOnWorldPresses)
{
    // The view's image no longer catches the pointer, so a press inside the view falls through to
    // the pin's collider in the world.
    scroll->GetGameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject* pin = engine::GameObject::Create("pin");
    pin->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
    Record(pin, "pin");
    for (bool overWorld : {false, true}) {
        SCOPED_TRACE(overWorld);
        journal.clear();
        scroll->dragsOverWorld = overWorld;
        scroll->SetVerticalNormalizedPosition(1);
        Vec2 at = camera->WorldToScreenPoint({0, 0, 0}).XY();
        Input::InjectPress(at);
        engine->Step();
        for (int i = 1; i <= 5; ++i) {
            Input::InjectMove({at.x, at.y + i * 20.0f});
            engine->Step();
        }
        Input::InjectRelease({at.x, at.y + 100});
        engine->Step();
        // The pointer travels 100 pixels, so 40 leaves room for the drag threshold. Without the
        // flag the content stays at 0.
        EXPECT_EQ(content->anchoredPosition.y > 40, overWorld);
        // The pin gets the same events either way. Exit comes before Up because the pointer leaves
        // the pin during the move, yet the release still goes to the object that was pressed.
        EXPECT_EQ(journal, (std::vector<std::string>{"pin:Enter", "pin:Down", "pin:Exit", "pin:Up"}));
    }
}

} // namespace
