/*
 * Polls the listed windows in Update, sets the target dPer to 0 or 1, and moves per toward it;
 * that one value feeds both the shade's alpha and the sepia intensity. The flag active keeps the
 * shade image switched on until the fade out has ended, and lPer holds the previous target so that
 * the moment of closing can be seen. ShowShopWindow relies on the dPer left by the latest Update.
 */
#include "game/foundation/UIOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/foundation/ActionBlocker.h"
#include "game/foundation/Closeable.h"
#include "game/foundation/Library.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/SepiaEffect.h"
#include "game/foundation/SoundManager.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowBase.h"

namespace {

// The window's controller: the window component it registered, whatever the order of its
// components; else the first of its components that is a window a caller may close.
engine::Component* Controller(engine::GameObject& window)
{
    if (WindowBase* registered = WindowBase::Of(&window)) {
        return registered;
    }
    for (const auto& component : window.Components()) {
        if (dynamic_cast<Closeable*>(component.get()) != nullptr) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace

void UIOverlay::Awake()
{
    // Both lookups are optional: a missing object or component leaves its pointer null, and Update
    // skips that effect.
    if (engine::GameObject* o = imageGO.Get()) {
        image = o->GetComponent<engine::Image>();
    }
    if (engine::GameObject* o = myCamera.Get()) {
        sepiaEffect = o->GetComponent<SepiaEffect>();
    }
}

void UIOverlay::Update()
{
    dPer = 0.0f;
    for (const auto& window : windows) {
        if (window.Get() != nullptr && window->ActiveInHierarchy()) {
            dPer = 1.0f;
            break;
        }
    }
    // lPer still holds the previous update's target, so this holds for just the one update in
    // which the last window went away.
    if (lPer == 1.0f && dPer == 0.0f) {
        if (engine::GameObject* strip = livesCoinsPanel.Get()) {
            if (auto* panel = strip->GetComponent<LivesCoinsPanel>(); panel != nullptr && strip->ActiveInHierarchy()) {
                panel->Close();
            }
        }
    }
    lPer = dPer;
    if (dPer > 0.0f && !active) {
        active = true;
        // The shade starts fully transparent, so no colour left from before shows when its object
        // is switched on.
        if (image != nullptr) {
            image->color = engine::Color(0, 0, 0, 0);
        }
        if (engine::GameObject* o = imageGO.Get()) {
            o->SetActive(true);
        }
        if (engine::GameObject* strip = livesCoinsPanel.Get()) {
            strip->SetActive(true);
        }
    }
    // This test comes before per is moved, so the image goes off one update after the fade has
    // reached exactly 0.
    if (per == 0.0f && dPer == 0.0f && active) {
        active = false;
        if (engine::GameObject* o = imageGO.Get()) {
            o->SetActive(false);
        }
    }
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, 0.05f);
        if (image != nullptr) {
            // At per = 1 the shade is black at alpha 0.5, so the scene stays visible.
            image->color = engine::Color(0, 0, 0, per * 0.5f);
        }
        if (sepiaEffect != nullptr) {
            sepiaEffect->intensity = per;
        }
    }
}

void UIOverlay::ShowShopWindow()
{
    engine::GameObject* shop = shopWindow.Get();
    if (dPer < 1.0f || shop == nullptr || shop->ActiveInHierarchy()) {
        return;
    }
    // Every open window is checked before any is closed: all of them hand over to the shop, or none.
    std::vector<std::pair<engine::GameObject*, Closeable*>> open;
    for (const auto& window : windows) {
        engine::GameObject* w = window.Get();
        if (w == nullptr || !w->ActiveInHierarchy()) {
            continue;
        }
        engine::Component* controller = Controller(*w);
        auto* closeable = dynamic_cast<Closeable*>(controller);
        auto* blocker = dynamic_cast<ActionBlocker*>(controller);
        // Leaving here has no side effect: the windows found so far are only noted in the local
        // list.
        if (closeable == nullptr || (blocker != nullptr && blocker->Block())) {
            return;
        }
        open.emplace_back(w, closeable);
    }
    auto* windowShop = shop->GetComponent<WindowShop>();
    for (auto [w, closeable] : open) {
        closeable->Close();
        // With several open windows the last one handed over is the one the shop reopens.
        if (windowShop != nullptr) {
            windowShop->SetBackWindow(w);
        }
    }
    // The shop opens even when it has no WindowShop component to remember the closed windows.
    WindowBase::Open(shop);
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlaySound(SoundManager::instance->uiButton);
    }
}
