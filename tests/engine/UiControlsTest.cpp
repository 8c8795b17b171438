/*
 * Exercises keyboard input, the text field, the dropdown and the slider as a user and as code
 * would. Each test makes its control at a fixed pixel rect on the canvas, subscribes to its
 * events, then injects input and steps the engine so that the input arrives. Event values are
 * collected in lists and compared whole, so a missing, extra or misordered event fails the test.
 * Pointer positions are worked out from the rects given to Make.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "support/PresentationFixture.h"

using engine::Dropdown;
using engine::GameObject;
using engine::Input;
using engine::InputField;
using engine::Slider;
using engine::Vec2;
using enginetest::PresentationFixture;

namespace {

class UiControlsTest : public PresentationFixture {
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        canvas = MakeCanvas()->GetGameObject();
    }

    template <typename T>
    T* Make(const std::string& name, engine::Rect pixels)
    {
        // The rect transform is added first, so the object already has its place and size when the
        // control joins it.
        return MakeRect(name, canvas, pixels)->GetGameObject()->template AddComponent<T>();
    }

    GameObject* canvas = nullptr;
};

TEST_F(UiControlsTest, KeysAndTextLastOneFrameAndRepeatsAreOnlyTyped)
{
    Input::InjectKey(SDLK_a);
    // Two characters in three bytes: the accented letter takes two bytes in UTF-8.
    Input::InjectText("h\xC3\xA9");
    EXPECT_FALSE(Input::GetKeyDown(SDLK_a)); // injected input waits for the next frame
    engine->Step();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_a));
    EXPECT_FALSE(Input::GetKeyDown(SDLK_b));
    EXPECT_EQ(Input::TextTyped(), "h\xC3\xA9");
    engine->Step();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_a));
    EXPECT_EQ(Input::TextTyped(), "");

    // A held key arrives as a key-down event with repeat set. It must not count as a new press,
    // yet still count as typed, so that holding Backspace can go on erasing.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_BACKSPACE;
    repeat.key.repeat = 1;
    engine->PushEvent(repeat);
    engine->Step();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(Input::GetKeyTyped(SDLK_BACKSPACE));
}

TEST_F(UiControlsTest, InputFieldTakesTypingOnlyWhileFocused)
{
    auto* field = Make<InputField>("Field", {10, 10, 120, 30});
    auto* other = Make<InputField>("Other", {10, 100, 120, 30});
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged.Subscribe([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
    engine->Step();

    Input::InjectText("12");
    engine->Step();
    EXPECT_EQ(field->Text(), ""); // not focused: typing goes nowhere

    // The field covers x 10 to 130 and y 10 to 40, so this tap focuses it.
    Tap({50, 20});
    ASSERT_TRUE(field->IsFocused());
    Input::InjectText("4\xC3\xA9");
    engine->Step();
    Input::InjectKey(SDLK_BACKSPACE); // takes the whole two-byte character
    engine->Step();
    Input::InjectText("2");
    engine->Step();
    EXPECT_EQ(field->Text(), "42");
    // One entry per change: the two typed characters arrive together as one, then the erase, then
    // the last digit.
    EXPECT_EQ(changes, (std::vector<std::string>{"4\xC3\xA9", "4", "42"}));

    Tap({50, 110}); // a tap on another field moves the focus and ends this edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(other->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
    // Text and Enter fall in the same frame. The text must be taken before Enter ends the edit, or
    // it would be lost.
    Input::InjectText("x");
    Input::InjectKey(SDLK_RETURN);
    engine->Step();
    EXPECT_EQ(other->Text(), "x");
    EXPECT_FALSE(other->IsFocused()); // Enter ends the edit

    // Code sets the text with its event; a field that is not interactable cannot be focused.
    field->SetText("7");
    EXPECT_EQ(changes.back(), "7");
    field->interactable = false;
    Tap({50, 20});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiControlsTest, InputFieldShowsLongTextOnOneClippedLine)
{
    auto* field = Make<InputField>("Field", {10, 10, 60, 30});
    field->characterLimit = 5;
    engine->Step();
    field->SetText("1234567");
    // Text set from code is cut to the first five characters too, not only typed text.
    EXPECT_EQ(field->Text(), "12345");
    field->SetBackgroundColor({1, 0, 0, 0.5f});
    EXPECT_EQ(field->BackgroundColor(), engine::Color(1, 0, 0, 0.5f));
    // The label is read after a step, once the field has passed its text on.
    engine->Step();
    EXPECT_FALSE(field->Label()->wrap);
    EXPECT_EQ(field->Label()->text, "12345");

    // While typing, a text wider than the field shows its end.
    field->characterLimit = 0;
    Tap({30, 20});
    ASSERT_TRUE(field->IsFocused());
    // Eighty digits cannot fit in a field 60 pixels wide, and the earlier limit of 5 would have
    // cut them short. Right alignment keeps the end in view, and leaving the field goes back to
    // showing the start.
    Input::InjectText(std::string(80, '7'));
    engine->Step();
    EXPECT_EQ(field->Label()->alignment, engine::text::HAlign::RIGHT);
    field->Unfocus();
    engine->Step();
    EXPECT_EQ(field->Label()->alignment, engine::text::HAlign::LEFT);
}

TEST_F(UiControlsTest, DropdownSelectsByTapAndByCode)
{
    auto* dropdown = Make<Dropdown>("Objective", {10, 200, 100, 30});
    dropdown->SetOptions({"1", "451", "1001"});
    std::vector<int> changes;
    dropdown->onValueChanged.Subscribe([&](int v) { changes.push_back(v); });
    engine->Step();

    // The closed field covers x 10 to 110 and y 200 to 230.
    Tap({50, 215});
    ASSERT_TRUE(dropdown->IsOpen());
    GameObject* item = dropdown->Item(2);
    ASSERT_NE(item, nullptr);
    // Items stack below the field, one field high each.
    Tap({50, 200 - 30 * 2.5f});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->SelectedText(), "1001");

    Tap({50, 215});
    Tap({350, 280}); // a tap beside the list closes it without a choice
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);

    dropdown->SetValue(0);
    dropdown->SetValue(0); // no change, no event
    dropdown->SetValue(9); // clamped
    // The 2 comes from the tap, the 0 from the first call, and the last 2 from 9 being clamped to
    // the highest index of three options.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(dropdown->IndexOf("451"), 1);
    EXPECT_EQ(dropdown->IndexOf("7"), -1);
}

TEST_F(UiControlsTest, SliderKeepsTheExactValueAndFiresOnCodeChanges)
{
    auto* slider = Make<Slider>("Chance", {100, 50, 200, 20});
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    engine->Step();

    // 0.257 of a 200-pixel track is 51.4 pixels, so exact equality shows that the value is not
    // rounded to the handle's place.
    slider->SetValue(0.257f);
    EXPECT_EQ(slider->Value(), 0.257f);
    slider->SetValue(0.257f);
    slider->SetValue(3.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
    // Repeating 0.257 adds nothing, and 3.0 is reported as the clamped 1.0, not as the value
    // passed in.
    EXPECT_EQ(changes, (std::vector<float>{0.257f, 1.0f}));

    // Pressing and dragging set the value from the pointer's place.
    Input::InjectPress({150, 60});
    engine->Step();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
    Input::InjectMove({250, 60});
    engine->Step();
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);
    Input::InjectRelease({250, 60});
    engine->Step();
    // While dragging, this would give 0.05, so an unchanged 0.75 proves that the release ended the
    // drag.
    Input::InjectMove({110, 60});
    engine->Step();
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4); // released: moving no longer drags
}

} // namespace
