/*
 * Drives a switch through simulated taps and direct calls, and checks its value, change event,
 * sliding knob and check mark. SetUp builds the same switch for each test and logs every value its
 * own event fires in changes, so comparing the whole list proves both what fired and what stayed
 * silent. Injected input takes effect on an engine step, which is why a bare press or release is
 * followed by Step, as Tap does itself.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/PresentationFixture.h"

namespace {

using engine::Input;
using enginetest::PresentationFixture;

class ToggleTest : public PresentationFixture {
protected:
    engine::Toggle* toggle = nullptr;
    engine::RectTransform* knob = nullptr;
    std::vector<bool> changes;

    void SetUp() override
    {
        // Must run first: it creates the engine in which the canvas and the rects below are made.
        PresentationFixture::SetUp();
        auto* canvas = MakeCanvas();
        auto* rt = MakeRect("switch", canvas->GetGameObject(), {100, 100, 100, 50});
        rt->GetGameObject()->AddComponent<engine::Image>();
        knob = MakeRect("knob", rt->GetGameObject(), {0, 0, 40, 40});
        toggle = rt->GetGameObject()->AddComponent<engine::Toggle>();
        toggle->knob = knob;
        // The handler points back at this fixture, and TearDown destroys the engine while changes
        // still exists.
        toggle->OnValueChanged().Subscribe([this](bool on) { changes.push_back(on); });
    }
};

TEST_F(ToggleTest, TapsFlipTheValueAndFireOnlyOnChange)
{
    // The switch covers x 100 to 200 and y 100 to 150, so both taps land on it: off to on, then
    // back to off.
    Tap({150, 120});
    Tap({150, 120});
    toggle->SetIsOn(false); // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // A press that leaves the switch before its release flips nothing.
    Input::InjectPress({150, 120});
    engine->Step();
    Input::InjectRelease({10, 10});
    engine->Step();
    toggle->interactable = false;
    Tap({150, 120});
    toggle->interactable = true;
    toggle->GetGameObject()->AddComponent<engine::OpacityGroup>()->interactable = false;
    Tap({150, 120});
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(ToggleTest, SwappedEventKeepsCodeChangesSilentAndComesBackWhole)
{
    // Holding the returned pointer keeps the event and its subscribers alive while the toggle has
    // none.
    auto own = toggle->SwapValueChanged(nullptr);
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(changes.empty());
    // The swapped-in event is what fires meanwhile; the own one comes back with its handlers.
    int muted = 0;
    auto empty = std::make_shared<engine::Toggle::ChangeEvent>();
    empty->Subscribe([&](bool) { ++muted; });
    toggle->SwapValueChanged(empty);
    toggle->SetIsOn(false);
    EXPECT_EQ(muted, 1);
    // A swap hands back the event it replaces, compared here by pointer.
    EXPECT_EQ(toggle->SwapValueChanged(own), empty);
    toggle->Click();
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, KnobSlidesToItsSideAndJumpsThereWhenShownAgain)
{
    toggle->SetIsOn(true);
    engine->Step();
    float midway = knob->anchorMin.x;
    // After one frame the knob must be strictly between its ends, which rules out both a jump and
    // no movement.
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    engine->RunFrames(10);
    EXPECT_FLOAT_EQ(knob->anchorMin.x, 1.0f);
    toggle->GetGameObject()->SetActive(false);
    toggle->SetIsOn(false);
    toggle->GetGameObject()->SetActive(true);
    // No step runs after reactivation, so the knob must reach its side during the activation
    // itself.
    EXPECT_FLOAT_EQ(knob->anchorMin.x, 0.0f);
}

TEST_F(ToggleTest, CheckMarkShowsWhileOnFromATapACodeChangeOrWhenSetLater)
{
    engine::GameObject* mark = MakeRect("mark", toggle->GetGameObject(), {105, 105, 20, 20})->GetGameObject();
    mark->SetActive(false);
    toggle->checkmark = mark;
    Tap({150, 120});
    EXPECT_TRUE(mark->ActiveSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(mark->ActiveSelf()) << "at once, not at the next frame";
    // A mark given after the value was set catches up on the next frame.
    toggle->checkmark = nullptr;
    toggle->SetIsOn(true);
    toggle->checkmark = mark;
    engine->Step();
    EXPECT_TRUE(mark->ActiveSelf());
}

} // namespace
