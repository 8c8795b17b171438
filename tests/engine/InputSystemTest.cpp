#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "support/EngineFixture.h"
#include "support/PresentationFixture.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Input;
using engine::Vec2;
using enginetest::PresentationFixture;

namespace {

class ThrowingHandler : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent&) override { throw std::runtime_error("handler failed"); }
};

class InputSystemTest : public PresentationFixture {
protected:
    // A world box of the given size at (x, y, z) with a recorder.
    GameObject* Box(const std::string& name, float x, float y, float z, float size = 1)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetLocalPosition({x, y, z});
        o->AddComponent<BoxCollider2D>()->size = {size, size};
        Record(o, name);
        return o;
    }
    Vec2 Screen(float wx, float wy) { return camera->WorldToScreenPoint({wx, wy, 0}).XY(); }
};

TEST_F(InputSystemTest, PointerStatesFollowPressAndRelease)
{
    struct Frame {
        bool down, held, up;
    };
    Input::InjectPress({10, 10});
    engine->Step();
    Frame f1{Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()};
    engine->Step();
    Frame f2{Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()};
    Input::InjectRelease({12, 10});
    engine->Step();
    Frame f3{Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()};
    EXPECT_TRUE(f1.down && f1.held && !f1.up);
    EXPECT_TRUE(!f2.down && f2.held && !f2.up);
    EXPECT_TRUE(!f3.down && !f3.held && f3.up); // held is already false on the release frame
    EXPECT_EQ(Input::PointerPosition(), Vec2(12, 10));
    EXPECT_NEAR(Input::PointerWorldPosition().x, (12 - 200) / 30.0f, 1e-4);
}

// Presses and releases that arrive together (a quick tap, a synthetic click, a fast drag, two taps in
// one slow frame) all reach the game in order, so that a polling reader sees each press held where it
// was pressed, and a drag held where it went, for a frame each.
TEST_F(InputSystemTest, PressesAndReleasesOfOneFrameAreEachSeenInOrder)
{
    Box("box", 0, 0, 0);
    Box("other", 3, 0, 0);
    Input::InjectMove(Screen(3, 0));
    Input::InjectPress(Screen(0, 0));   // a tap on box
    Input::InjectRelease(Screen(0, 0));
    Input::InjectPress(Screen(0, 0));   // a drag from box onto other
    Input::InjectMove(Screen(3, 0));
    Input::InjectRelease(Screen(3, 0));
    Input::InjectPress(Screen(3, 0));   // a tap on other that moves a little
    Input::InjectMove(Screen(3, 0.2f));
    Input::InjectRelease(Screen(3, 0.2f));
    struct Frame {
        bool down, held, up;
        std::string journal;
    };
    const Frame expected[] = {
        {true, true, false, "other:Enter other:Exit box:Enter box:Down "},
        {false, false, true, "box:Up box:Click "},
        {true, true, false, "box:Down "},
        {false, true, false, "box:Exit other:Enter "},
        {false, false, true, "box:Up "}, // released over another object: no click
        {true, true, false, "other:Down "},
        {false, true, false, ""},
        {false, false, true, "other:Up other:Click "},
        {false, false, false, ""},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        journal.clear();
        engine->Step();
        std::string j;
        for (const std::string& line : journal) {
            j += line + " ";
        }
        EXPECT_EQ(Input::GetPointerDown(), expected[i].down);
        EXPECT_EQ(Input::GetPointer(), expected[i].held);
        EXPECT_EQ(Input::GetPointerUp(), expected[i].up);
        EXPECT_EQ(j, expected[i].journal);
    }
}

TEST_F(InputSystemTest, FrontMostEnabledColliderTakesTheTap)
{
    struct Case {
        const char* what;
        bool disableFrontHandler;
        bool disableFrontCollider;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nearer wins", false, false, {"front:Enter", "front:Down", "front:Up", "front:Click"}},
        // A disabled handler gets nothing, but its collider still hides what is behind.
        {"disabled handler", true, false, {}},
        {"disabled collider", false, true, {"back:Enter", "back:Down", "back:Up", "back:Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Box("back", 0, 0, 0);
        GameObject* front = Box("front", 0.2f, 0, -5);
        front->GetComponent<enginetest::PointerRecorder>()->SetEnabled(!c.disableFrontHandler);
        front->GetComponent<BoxCollider2D>()->SetEnabled(!c.disableFrontCollider);
        Tap(Screen(0.1f, 0));
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(InputSystemTest, ColliderNearerThanTheCameraIsNotHit)
{
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    Box("back", 0, 0, 0);
    Box("parked", 0, 0, -1000);
    Tap(Screen(0.1f, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"back:Enter", "back:Down", "back:Up", "back:Click"}));
}

TEST_F(InputSystemTest, SdlMouseEventsBecomeThePointerWithYUp)
{
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 20; // from the top
    engine->PushEvent(down);
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT; // not the primary pointer
    right.type = SDL_MOUSEBUTTONUP;
    engine->PushEvent(right);
    engine->Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, HEIGHT - 20));
}

TEST_F(InputSystemTest, NoEventsBeforeThePointerIsSeen)
{
    Box("corner", -200 / 30.0f, -150 / 30.0f, 0); // under screen point (0, 0)
    engine->Step();
    engine->Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputSystemTest, EnterAndExitFollowADragAndUpGoesToThePressedObject)
{
    Box("a", 0, 0, 0);
    Box("b", 1, 0, 0);
    Box("c", 2, 0, 0);
    Input::InjectPress(Screen(0, 0));
    engine->Step();
    Input::InjectMove(Screen(1, 0));
    engine->Step();
    Input::InjectMove(Screen(2, 0));
    engine->Step();
    Input::InjectRelease(Screen(2, 0));
    engine->Step();
    std::vector<std::string> expected = {"a:Enter", "a:Down", "a:Exit", "b:Enter", "b:Exit", "c:Enter", "a:Up"};
    EXPECT_EQ(journal, expected); // no click: released over another object
}

TEST_F(InputSystemTest, UiComesFirstAndBlocksTheWorld)
{
    Box("world", 0, 0, 0, 20); // the whole screen
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect("panel", canvas->GetGameObject(), {0, 0, 200, 300});
    panel->GetGameObject()->AddComponent<engine::Image>();
    Record(panel->GetGameObject(), "panel");
    auto* label = MakeRect("label", panel->GetGameObject(), {10, 10, 50, 50});
    (void)label; // no image, no handler: taps on it go to the panel behind

    Tap({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"panel:Enter", "panel:Down", "panel:Up", "panel:Click"}));
    journal.clear();
    Tap({300, 150});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"panel:Exit", "world:Enter", "world:Down", "world:Up", "world:Click"}));

    // An opacity group that lets taps through; one that blocks a whole area without drawing.
    journal.clear();
    auto* group = panel->GetGameObject()->AddComponent<engine::OpacityGroup>();
    group->blocksRaycasts = false;
    Tap({20, 20});
    EXPECT_EQ(journal.back(), "world:Click");
    auto* blocker = MakeRect("blocker", canvas->GetGameObject(), {0, 0, 400, 300});
    blocker->GetGameObject()->AddComponent<engine::OpacityGroup>()->blockInput = true;
    journal.clear();
    Tap({300, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"world:Exit"}));
}

TEST_F(InputSystemTest, BehindWorldCanvasTakesOnlyWhatTheWorldLeaves)
{
    Box("world", 0, 0, 0, 2); // the middle of the screen
    auto* backdrop = MakeCanvas();
    backdrop->behindWorld = true;
    auto* sky = MakeRect("sky", backdrop->GetGameObject(), {0, 0, 400, 300});
    sky->GetGameObject()->AddComponent<engine::Image>();
    Record(sky->GetGameObject(), "sky");

    Tap(Screen(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"world:Enter", "world:Down", "world:Up", "world:Click"}));
    journal.clear();
    Tap({10, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"world:Exit", "sky:Enter", "sky:Down", "sky:Up", "sky:Click"}));
}

TEST_F(InputSystemTest, ButtonClicksOnReleaseOverItselfWhenInteractable)
{
    auto* canvas = MakeCanvas();
    auto* rt = MakeRect("button", canvas->GetGameObject(), {100, 100, 100, 50});
    rt->GetGameObject()->AddComponent<engine::Image>();
    auto* button = rt->GetGameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released elsewhere: no click.
    Input::InjectPress({150, 120});
    engine->Step();
    EXPECT_TRUE(button->IsPressed());
    Input::InjectRelease({10, 10});
    engine->Step();
    EXPECT_EQ(clicks, 1);
    // Pressed elsewhere, released on the button: no click.
    Input::InjectPress({10, 10});
    engine->Step();
    Input::InjectRelease({150, 120});
    engine->Step();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap({150, 120});
    button->interactable = true;
    canvas->GetGameObject()->AddComponent<engine::OpacityGroup>()->interactable = false;
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
}

// A throwing handler is a failed component step: logged with its names, and the other handlers and
// the rest of the frame's input still run.
TEST_F(InputSystemTest, ThrowingHandlerIsLoggedAndInputGoesOn)
{
    GameObject* o = GameObject::Create("box");
    o->AddComponent<BoxCollider2D>()->size = {1, 1};
    o->AddComponent<ThrowingHandler>();
    Record(o, "box");
    engine::log::Capture capture;
    Input::InjectPress(Screen(0, 0));
    Input::InjectRelease(Screen(0, 0));
    engine->RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"box:Enter", "box:Down", "box:Up", "box:Click"}));
    EXPECT_TRUE(capture.Contains("Exception in OnPointerDown of 'box' ("));
    EXPECT_TRUE(capture.Contains("ThrowingHandler): handler failed"));
}

// What a click creates (a window) starts and updates from the next frame, like anything else added
// during a frame.
TEST_F(InputSystemTest, ComponentAddedByAClickUpdatesFromTheNextFrame)
{
    auto* canvas = MakeCanvas();
    auto* rt = MakeRect("button", canvas->GetGameObject(), {100, 100, 100, 50});
    rt->GetGameObject()->AddComponent<engine::Image>();
    rt->GetGameObject()->AddComponent<engine::Button>()->AddListener([&] {
        GameObject* window = GameObject::Create("window");
        window->SetActive(false);
        auto* r = window->AddComponent<enginetest::Recorder>();
        r->label = "window";
        r->journal = &journal; // outlives the test body: the window notes its teardown
        window->SetActive(true);
    });
    Input::InjectPress({150, 120});
    engine->Step();
    Input::InjectRelease({150, 120});
    engine->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"window:Awake", "window:OnEnable"}));
    engine->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"window:Awake", "window:OnEnable", "window:Start", "window:Update",
                                               "window:LateUpdate"}));
}

// A window that loses focus while the button is held may never see the release: the press ends
// there without a click, and the next press is a press again.
TEST_F(InputSystemTest, FocusLostEndsAHeldPressWithoutAClick)
{
    Box("box", 0, 0, 0);
    Input::InjectPress(Screen(0, 0));
    engine->Step();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine->PushEvent(focus);
    engine->Step();
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    Input::InjectPress(Screen(0, 0));
    engine->Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(journal, (std::vector<std::string>{"box:Enter", "box:Down", "box:Up", "box:Down"}));
}

} // namespace
