/*
 * Steps a small scene frame by frame to check what surrounds open windows: the dimmer, sepia and
 * strip that follow them, the hand-over to the shop, the colliders laid over panels, and the wait
 * panel's way in and out. The fixture builds one camera, canvas, dimmer, strip and shop for each
 * test, and the overlay tests add windows and wire them to an overlay. Much of the state changes
 * inside engine->Step(), so the order of activating, stepping and checking is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ActionBlocker.h"
#include "game/foundation/Closeable.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/SepiaEffect.h"
#include "game/foundation/UIOverlay.h"
#include "game/foundation/UIRaycastBlocker.h"
#include "game/foundation/WaitPanel.h"
#include "game/shop/WindowShop.h"
#include "game/support/FlowFixture.h"

namespace {

// A window that can be closed from outside, and may block it while its video runs.
class TestWindow : public engine::Component, public Closeable, public ActionBlocker {
public:
    // Set through Window(). True makes Block() refuse, which must keep the shop shut and the other
    // open windows untouched.
    bool blocks = false;
    int closes = 0;
    void Close() override
    {
        // Counted as well as hidden, so a test can tell one close from two; the inactive state
        // alone would look the same.
        ++closes;
        GetGameObject()->SetActive(false);
    }
    bool Block() override { return blocks; }
};

// A window that cannot be closed from outside.
class PlainWindow : public engine::Component {};

// The map's layout step, calling the blocker every frame.
class ResizeEveryFrame : public engine::Component {
public:
    UIRaycastBlocker* blocker = nullptr;

protected:
    // Resize() throws while the panel lists do not match the colliders, so here the exception
    // leaves a component's Update in the middle of an engine step.
    void Update() override { blocker->Resize(GUI_MODE::PORTRAIT); }
};

class UIOverlayTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<SepiaEffect>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        dim = engine::GameObject::Create("Dim", canvas);
        dim->AddComponent<engine::RectTransform>()->Stretch();
        dim->AddComponent<engine::Image>();
        // Starts hidden, so a test that later finds it active knows the overlay switched it on.
        dim->SetActive(false);
        strip = LivesCoinsPanel::Build(canvas)->GetGameObject();
        shop = engine::GameObject::Create("Shop", canvas);
        shop->AddComponent<WindowShop>();
        shop->SetActive(false);
    }

    // The window is returned inactive and each test opens the ones it needs. The blocks argument
    // counts only together with closeable, because a PlainWindow has neither Close() nor Block().
    engine::GameObject* Window(const std::string& name, bool closeable, bool blocks = false)
    {
        engine::GameObject* w = engine::GameObject::Create(name, canvas);
        if (closeable) {
            w->AddComponent<TestWindow>()->blocks = blocks;
        } else {
            w->AddComponent<PlainWindow>();
        }
        w->SetActive(false);
        return w;
    }

    UIOverlay* Overlay(const std::vector<engine::GameObject*>& windows)
    {
        engine::GameObject* o = engine::GameObject::Create("UIOverlay");
        // The object stays inactive until its window list and references are filled in, so that
        // nothing run on activation or update meets an empty list or a null reference.
        o->SetActive(false);
        auto* overlay = o->AddComponent<UIOverlay>();
        for (engine::GameObject* w : windows) {
            overlay->windows.emplace_back(w);
        }
        overlay->imageGO = dim;
        overlay->myCamera = cameraObject;
        overlay->livesCoinsPanel = strip;
        overlay->shopWindow = shop;
        o->SetActive(true);
        return overlay;
    }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* dim = nullptr;
    engine::GameObject* strip = nullptr;
    engine::GameObject* shop = nullptr;
};

// Follows one window through opening and closing. The overlay notices either change in its next
// update, then moves per, the dimmer's alpha and the camera's sepia over several frames.
TEST_F(UIOverlayTest, DimmerFadesInWithAWindowShowsTheStripAndFadesOutAfterTheLast)
{
    engine::GameObject* window = Window("Window", true);
    UIOverlay* overlay = Overlay({window});
    engine->Step();
    EXPECT_FALSE(overlay->AnyWindowActive());
    EXPECT_FALSE(dim->ActiveSelf());
    EXPECT_EQ(camera->Sepia(), 0.0f);

    window->SetActive(true);
    EXPECT_FALSE(overlay->AnyWindowActive()) << "counted from the dimmer's next update";
    engine->Step();
    EXPECT_TRUE(overlay->AnyWindowActive());
    EXPECT_TRUE(dim->ActiveSelf());
    EXPECT_TRUE(strip->ActiveSelf()) << "shown in the same frame";
    // With the step above this makes 20 frames, enough for per to reach 1. The dimmer is then only
    // half opaque, while the sepia is at full strength.
    for (int i = 0; i < 19; ++i) {
        engine->Step();
    }
    EXPECT_NEAR(overlay->per, 1.0f, 1e-5);
    EXPECT_NEAR(dim->GetComponent<engine::Image>()->color.a, 0.5f, 1e-5);
    EXPECT_NEAR(camera->Sepia(), 1.0f, 1e-5);
    EXPECT_EQ(strip->GetComponent<LivesCoinsPanel>()->closeing, false);

    window->SetActive(false);
    engine->Step();
    EXPECT_TRUE(strip->GetComponent<LivesCoinsPanel>()->closeing) << "hides in the first frame without windows";
    // A bound with room to spare, not the exact length of the fade: only the end state is checked,
    // with the dimmer and strip inactive and the sepia back at zero.
    for (int i = 0; i < 40; ++i) {
        engine->Step();
    }
    EXPECT_FALSE(dim->ActiveSelf());
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_EQ(camera->Sepia(), 0.0f);
}

// The hand-over is all or nothing, so every open window has to be asked before the first is
// closed. With A and C open, C blocks: A keeps zero closes, the shop stays shut and there is no
// back window. With A and B open, both close once and B, the later in the list, becomes the back
// window.
TEST_F(UIOverlayTest, ShopOpensOnlyWhenEveryOpenWindowCanHandOver)
{
    struct Row {
        const char* what;
        std::vector<int> open;      // windows 0 closeable, 1 closeable, 2 blocking, 3 not closeable
        bool shopOpens;
        const char* backWindow;     // "" none
    };
    const std::vector<Row> rows = {
        {"no window open", {}, false, ""},
        {"one closeable", {0}, true, "A"},
        {"two closeable: the last is the back window", {0, 1}, true, "B"},
        {"a blocked one after a closeable one", {0, 2}, false, ""},
        {"one that cannot be closed", {1, 3}, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Built anew for each row, so the close counts start at zero.
        std::vector<engine::GameObject*> windows = {Window("A", true), Window("B", true), Window("C", true, true),
                                                    Window("D", false)};
        UIOverlay* overlay = Overlay(windows);
        for (int i : row.open) {
            windows[static_cast<size_t>(i)]->SetActive(true);
        }
        // Gives the overlay an update with this row's windows open, since AnyWindowActive() does
        // not change before one.
        engine->Step();
        overlay->ShowShopWindow();
        EXPECT_EQ(shop->ActiveSelf(), row.shopOpens);
        for (int i : row.open) {
            auto* w = windows[static_cast<size_t>(i)]->GetComponent<TestWindow>();
            // Window D is a PlainWindow and has no count to check.
            if (w != nullptr) {
                EXPECT_EQ(w->closes, row.shopOpens ? 1 : 0) << "all hand over or none: " << i;
            }
        }
        engine::GameObject* back = shop->GetComponent<WindowShop>()->BackWindow();
        EXPECT_EQ(back != nullptr ? back->Name() : std::string(), row.backWindow);
        // Already open: nothing more.
        if (row.shopOpens) {
            // The rows that open the shop have A first, a TestWindow, so the component looked up
            // below exists. Its count must stay at 1.
            overlay->ShowShopWindow();
            EXPECT_EQ(windows[static_cast<size_t>(row.open[0])]->GetComponent<TestWindow>()->closes, 1);
        }
        // The shop is shared by all rows. Left as it was, an open shop or a back window B from the
        // third row would spoil the fourth, which expects neither.
        shop->SetActive(false);
        shop->GetComponent<WindowShop>()->SetBackWindow(nullptr);
        engine::Destroy(overlay->GetGameObject());
        for (engine::GameObject* w : windows) {
            engine::Destroy(w);
        }
        engine->Step();
    }
}

// Colliders and panels are paired by index, so both panel lists must be as long as the collider
// list before anything is fitted.
TEST_F(UIOverlayTest, RaycastBlockerFitsCollidersToActivePanelsAndRefusesMismatchedLists)
{
    canvas->GetComponent<engine::Canvas>()->camera = camera;
    engine::GameObject* blockerObject = engine::GameObject::Create("Blocker");
    // The test never fills the blocker's collider list itself. The three children are created
    // before the component is added and activated, so that it can find them.
    blockerObject->SetActive(false);
    std::vector<engine::GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* c = engine::GameObject::Create("Collider" + std::to_string(i), blockerObject);
        c->AddComponent<engine::BoxCollider2D>();
        engine::GameObject* p = engine::GameObject::Create("Panel" + std::to_string(i), canvas);
        // The second argument grows by 100 for each panel, giving 0, 100 and 200, so a box fitted
        // to the wrong panel would miss the position check.
        p->AddComponent<engine::RectTransform>()->Place({0, 0}, {100.0f * static_cast<float>(i), 0}, {100, 50}, {0, 0});
        panels.push_back(p);
    }
    auto* blocker = blockerObject->AddComponent<UIRaycastBlocker>();
    blockerObject->SetActive(true);
    ASSERT_EQ(blocker->colliders.size(), 3u);
    for (engine::GameObject* p : panels) {
        blocker->portraits.emplace_back(p);
    }
    // Two landscape panels against three colliders. Even the portrait call must throw, although
    // its own list has three, so both lists are checked whichever mode is asked for.
    blocker->landscapes = {panels[0], panels[1]};
    EXPECT_THROW(blocker->Resize(GUI_MODE::PORTRAIT), std::runtime_error);
    EXPECT_THROW(blocker->Resize(GUI_MODE::LANDSCAPE_NARROW), std::runtime_error);
    {
        // Nothing catches it: the engine logs it with the step, and the frame goes on.
        engine::log::Capture log;
        engine::GameObject* caller = engine::GameObject::Create("Layout");
        caller->AddComponent<ResizeEveryFrame>()->blocker = blocker;
        engine->Step();
        EXPECT_TRUE(log.Contains("ui raycast blocke error"));
        engine::Destroy(caller);
    }

    // The third entry brings both lists to three, and Resize() now goes through.
    blocker->landscapes.emplace_back(panels[2]);
    panels[1]->SetActive(false);
    engine->Step();
    blocker->Resize(GUI_MODE::PORTRAIT);
    EXPECT_TRUE(blocker->colliders[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(blocker->colliders[1]->GetGameObject()->ActiveSelf()) << "its panel is hidden";
    engine::Vec3 corners[4];
    panels[2]->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    engine::BoxCollider2D* box = blocker->colliders[2];
    // Width runs from corner 0 to corner 3 and height from corner 0 to corner 1. The box's object
    // sits midway along the width, so the centre of the panel must count as a hit.
    EXPECT_NEAR(box->size.x, corners[3].x - corners[0].x, 1e-4);
    EXPECT_NEAR(box->size.y, corners[1].y - corners[0].y, 1e-4);
    EXPECT_NEAR(box->GetGameObject()->GetTransform().Position().x, (corners[0].x + corners[3].x) / 2, 1e-4);
    EXPECT_TRUE(box->OverlapPoint({(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[1].y) / 2}));
}

// The state goes from 0 while the panel plays in, through 1 while it stays, to 2 while it plays
// out. Close() may come at any of these points, and is called here in the first and the last.
TEST_F(UIOverlayTest, WaitPanelPlaysInThenOutOnceClosed)
{
    WaitPanel* panel = WaitPanel::Build(canvas);
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(panel->state, 0);
    panel->Close(); // during the in animation: remembered
    engine->Step();
    EXPECT_EQ(panel->state, 0);
    // Stops at the first frame in state 2, so the out clip is checked just as it begins. The limit
    // of 30 keeps a stuck panel from hanging the test.
    for (int i = 0; i < 30 && panel->state != 2; ++i) {
        engine->Step();
    }
    EXPECT_EQ(panel->state, 2);
    EXPECT_TRUE(panel->myAnimation->IsPlaying(WaitPanel::OUT_CLIP));
    // A second request while the panel is already leaving must not keep it from finishing and
    // hiding itself.
    panel->Close();
    for (int i = 0; i < 30 && panel->GetGameObject()->ActiveSelf(); ++i) {
        engine->Step();
    }
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());

    // Activation has to reset both the state and mustClose; a request left from the first showing
    // would close the panel again unasked.
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(panel->state, 0) << "starts over";
    EXPECT_FALSE(panel->mustClose);
    // Twice the 30 frames that were allowed for the in animation above, so a panel that left by
    // itself would be noticed.
    for (int i = 0; i < 60; ++i) {
        engine->Step();
    }
    EXPECT_EQ(panel->state, 1) << "stays until asked";
}

} // namespace
