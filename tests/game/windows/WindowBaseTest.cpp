/*
 * Takes windows through opening, fading out and reopening on a live canvas and checks visibility,
 * activation steps, guarded taps, layout runs and drawing order. BuildProbe makes a window with
 * two buttons, Bring moves it into a starting state by running engine frames, and StateOf reads
 * the state back. The table test joins these three for single transitions, while the later tests
 * play longer sequences with the shop, the overlay and the lives strip. Waits are counted in
 * frames, so a change to a clip's length can move a check out of the state it is meant for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/Closeable.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/UIOverlay.h"
#include "game/shop/WindowShop.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/WindowBase.h"
#include "game/windows/WindowParts.h"

namespace {

// A window with one guarded and one exempt handler, counting what runs.
class ProbeWindow : public WindowBase {
public:
    // Grows with each OnOpening call and is never reset, so the table test subtracts the value
    // reached before its action.
    int activations = 0;
    int guarded = 0;
    int exempt = 0;
    int layouts = 0;

    void GuardedClicked()
    {
        // The handler itself asks Acts(), so a tap may arrive and still count nothing. The table
        // expects that for a closing window.
        if (!Acts()) {
            return;
        }
        ++guarded;
    }
    // Has no Acts() check. Its count during a fade-out shows that taps still arrive then, and that
    // the guard alone stops the other handler.
    void ExemptClicked() { ++exempt; }

protected:
    void OnOpening() override { ++activations; }
    void ApplyLayout(GUI_MODE) override { ++layouts; }
};

// The window's name becomes part of the paths used for tapping, such as Canvas/Probe/Area/Guarded,
// so names must differ between windows alive at the same time.
ProbeWindow* BuildProbe(engine::GameObject* canvas, const std::string& name)
{
    engine::GameObject* window = WindowParts::Frame(canvas, name, {0.1f, 0.3f}, {0.9f, 0.7f});
    auto* probe = window->AddComponent<ProbeWindow>();
    engine::GameObject* area = WindowParts::Area(window);
    // The lambda holds a raw pointer to the component. The button sits below the object that
    // carries the component, so neither is meant to outlive the other.
    WindowParts::TextButton(area, "Guarded", "white", "G", {0.1f, 0.1f}, {0.45f, 0.3f}, [probe] { probe->GuardedClicked(); });
    WindowParts::TextButton(area, "Exempt", "white", "E", {0.55f, 0.1f}, {0.9f, 0.3f}, [probe] { probe->ExemptClicked(); });
    return probe;
}

// Name uses the values of both enums as array indexes, so a new or moved value needs the same
// change in its string arrays.
enum class State { INACTIVE, OPEN, CLOSING };
enum class Action { OPEN, CLOSE, CLIP_END, GUARDED_TAP, EXEMPT_TAP };

struct Case {
    State from;
    Action action;
    State to;
    int activations; // activation steps run by the action
    // Totals since the window was built, not differences: Bring taps nothing, so both tap counters
    // start the action at zero.
    int guarded;
    int exempt;
};

// Labels a failing row: CLOSING with OPEN gives "closing x Open".
std::string Name(const Case& c)
{
    static const char* states[] = {"inactive", "open", "closing"};
    static const char* actions[] = {"Open", "Close", "clip end", "guarded tap", "exempt tap"};
    return std::string(states[static_cast<int>(c.from)]) + " x " + actions[static_cast<int>(c.action)];
}

class WindowBaseTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
    }

    // The active flag is asked first, so a hidden window counts as inactive whatever IsClosing
    // says.
    State StateOf(const ProbeWindow* w) const
    {
        if (!w->GetGameObject()->ActiveSelf()) {
            return State::INACTIVE;
        }
        return w->IsClosing() ? State::CLOSING : State::OPEN;
    }

    // Expects a freshly built, still inactive window. CLOSING is reached through OPEN, so both of
    // these states cost one activation step.
    void Bring(ProbeWindow* w, State s)
    {
        if (s != State::INACTIVE) {
            w->Open();
            engine->RunFrames(30); // the open clip ends
        }
        if (s == State::CLOSING) {
            w->Close();
            // A single frame starts the fade-out without ending it, which leaves the window in
            // CLOSING for the action.
            engine->Step();
        }
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(WindowBaseTest, StateMachine)
{
    const std::vector<Case> cases = {
        {State::INACTIVE, Action::OPEN, State::OPEN, 1, 0, 0},
        {State::INACTIVE, Action::CLOSE, State::INACTIVE, 0, 0, 0},
        {State::INACTIVE, Action::GUARDED_TAP, State::INACTIVE, 0, 0, 0},
        {State::OPEN, Action::OPEN, State::OPEN, 0, 0, 0},
        {State::OPEN, Action::CLOSE, State::CLOSING, 0, 0, 0},
        {State::OPEN, Action::CLIP_END, State::OPEN, 0, 0, 0},
        {State::OPEN, Action::GUARDED_TAP, State::OPEN, 0, 1, 0},
        {State::OPEN, Action::EXEMPT_TAP, State::OPEN, 0, 0, 1},
        // Reopening a window that still fades out keeps it: the activation step runs again.
        {State::CLOSING, Action::OPEN, State::OPEN, 1, 0, 0},
        {State::CLOSING, Action::CLOSE, State::CLOSING, 0, 0, 0},
        {State::CLOSING, Action::CLIP_END, State::INACTIVE, 0, 0, 0},
        {State::CLOSING, Action::GUARDED_TAP, State::CLOSING, 0, 0, 0},
        {State::CLOSING, Action::EXEMPT_TAP, State::CLOSING, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c));
        ProbeWindow* w = BuildProbe(canvas, "Probe");
        Bring(w, c.from);
        // Bring has already run the activation step for an open or closing start, so this is 1
        // there and 0 for an inactive one. Reopening a closing window raises it to 2, and the
        // difference of 1 matches the row.
        int before = w->activations;
        switch (c.action) {
        case Action::OPEN: w->Open(); break;
        case Action::CLOSE:
            // A fading window still counts as open, so the closing row does call Close a second
            // time. The inactive row skips the call.
            if (w->IsOpen()) {
                w->Close();
            }
            break;
        case Action::CLIP_END: engine->RunFrames(20); break;
        // The result is ignored because one row taps an inactive window. The counters decide.
        case Action::GUARDED_TAP: gametest::ButtonClicker::Click(*engine, "Canvas/Probe/Area/Guarded"); break;
        case Action::EXEMPT_TAP: EXPECT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/Probe/Area/Exempt")); break;
        }
        EXPECT_EQ(StateOf(w), c.to);
        EXPECT_EQ(w->activations - before, c.activations);
        EXPECT_EQ(w->guarded, c.guarded);
        EXPECT_EQ(w->exempt, c.exempt);
        // A reopened window stays once the clip that was fading it out would have ended.
        if (c.from == State::CLOSING && c.action == Action::OPEN) {
            engine->RunFrames(30);
            EXPECT_EQ(StateOf(w), State::OPEN);
        }
        // The next row builds another window under the same name, so this one is removed and a
        // frame is run first.
        engine::Destroy(w->GetGameObject());
        engine->Step();
    }
}

TEST_F(WindowBaseTest, ClosingWindowStaysVisibleUntilItsClipEnds)
{
    ProbeWindow* w = BuildProbe(canvas, "Probe");
    w->Open();
    engine->RunFrames(30);
    w->Close();
    // Turns seconds into frames at 60 a second. For a clip of N frames the two checks fall at
    // about N - 2 and N + 2, one on each side of its end.
    engine->RunFrames(static_cast<int>(WindowBase::CLOSE_SECONDS * 60) - 2);
    EXPECT_TRUE(w->IsOpen());
    engine->RunFrames(4);
    EXPECT_FALSE(w->IsOpen());
}

TEST_F(WindowBaseTest, ShopCloseReopensItsBackWindowEvenWhileItFadesOut)
{
    ProbeWindow* w = BuildProbe(canvas, "Probe");
    WindowShop* shop = WindowShop::Build(canvas);
    w->Open();
    engine->RunFrames(30);
    // The window sends the player to the shop and closes; the shop is closed within the fade-out.
    shop->SetBackWindow(w->GetGameObject());
    shop->Open();
    engine->RunFrames(25);
    w->Close();
    engine->RunFrames(3);
    EXPECT_TRUE(w->IsClosing());
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowShop/Area/Close"));
    // Read right after the click with no frame between, so the click itself must use up the back
    // window.
    EXPECT_EQ(shop->BackWindow(), nullptr);
    // Longer than the fade-out that was running, so a window that is still open now has really
    // dropped that fade.
    engine->RunFrames(40);
    EXPECT_TRUE(w->IsOpen());
    EXPECT_FALSE(w->IsClosing());
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(w->activations, 2);
}

TEST_F(WindowBaseTest, OverlayShopButtonHandsOverTheOpenWindowsWhateverTheComponentOrder)
{
    ProbeWindow* a = BuildProbe(canvas, "A");
    // A window whose first component is not its window component.
    class CloseableProbe : public ProbeWindow, public Closeable {
    public:
        // The qualified name picks the base's fade-out; a plain Close() would call this override
        // again without end.
        void Close() override { WindowBase::Close(); }
    };
    engine::GameObject* bObject = WindowParts::Frame(canvas, "B", {0.1f, 0.3f}, {0.9f, 0.7f});
    auto* b = bObject->AddComponent<CloseableProbe>();
    WindowShop* shop = WindowShop::Build(canvas);
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<UIOverlay>();
    overlay->windows = {a->GetGameObject(), bObject};
    overlay->shopWindow = shop->GetGameObject();

    // A plain window cannot be replaced by the shop.
    a->Open();
    engine->Step();
    overlay->ShowShopWindow();
    EXPECT_FALSE(shop->IsOpen());
    // Hidden directly instead of closed, so no fade-out of A is running when B takes its turn.
    a->GetGameObject()->SetActive(false);

    b->Open();
    engine->Step();
    overlay->ShowShopWindow();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(b->IsClosing());
    EXPECT_EQ(shop->BackWindow(), bObject);
}

// Built in the order strip, A, B but opened B, then A. The expected order from back to front is B,
// A, strip, so it can't come from building alone.
TEST_F(WindowBaseTest, LastOpenedDrawsOnTopAndTheLivesStripAboveAll)
{
    LivesCoinsPanel* strip = LivesCoinsPanel::Build(canvas);
    ProbeWindow* a = BuildProbe(canvas, "A");
    ProbeWindow* b = BuildProbe(canvas, "B");
    b->Open();
    a->Open();
    EXPECT_GT(a->GetGameObject()->SiblingIndex(), b->GetGameObject()->SiblingIndex());
    EXPECT_GT(strip->GetGameObject()->SiblingIndex(), a->GetGameObject()->SiblingIndex());
}

TEST_F(WindowBaseTest, LayoutRunsAgainOnlyWhenTheOrientationFlips)
{
    ProbeWindow* w = BuildProbe(canvas, "Probe");
    w->Open();
    engine->Step();
    EXPECT_EQ(w->layouts, 1);
    EXPECT_EQ(w->GuiMode(), GUI_MODE::PORTRAIT);
    // The size changes but height stays above width, so the count must stay at 1. The swap to 1000
    // by 600 raises it to 2.
    engine->SetScreenSize(600, 1000); // still portrait
    engine->RunFrames(2);
    EXPECT_EQ(w->layouts, 1);
    engine->SetScreenSize(1000, 600);
    engine->RunFrames(2);
    EXPECT_EQ(w->layouts, 2);
    EXPECT_EQ(w->GuiMode(), GUI_MODE::LANDSCAPE_NARROW);
}

TEST_F(WindowBaseTest, AnOpenWindowCatchesTapsMeantForWhatIsBelow)
{
    bool below = false;
    WindowParts::TextButton(canvas, "Below", "white", "HUD", {0, 0}, {1, 1}, [&below] { below = true; });
    ProbeWindow* w = BuildProbe(canvas, "Probe");
    w->Open();
    engine->RunFrames(30);
    // The tap comes after Close, so even a fading window has to keep it from the button that fills
    // the canvas behind it.
    w->Close();
    // Near the screen's bottom edge: outside the window's panel, on the button below.
    gametest::ButtonClicker::Click(*engine, "Canvas/Probe/TapCatcher");
    EXPECT_FALSE(below);
}

} // namespace
