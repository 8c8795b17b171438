/*
 * Takes a window through opening, closing and hiding with the closeing flag and the object's
 * active state. Open activates the object, and OnEnable then runs Activation. Close only starts
 * the fade; Update hides the object once the clip has stopped, which leads to OnDisable and
 * OnClosed, so a closing window needs its updates to disappear. Subclasses add their work through
 * the hooks and may replace ApplyLayout.
 */
#include "game/windows/WindowBase.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LivesCoinsPanel.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"

void WindowBase::Open(engine::GameObject* window)
{
    if (window == nullptr) {
        return;
    }
    if (WindowBase* w = Of(window)) {
        w->Open();
    } else {
        window->SetActive(true);
    }
}

WindowBase* WindowBase::Of(engine::GameObject* window)
{
    return window != nullptr ? window->GetComponent<WindowBase>() : nullptr;
}

void WindowBase::Open()
{
    engine::GameObject* self = GetGameObject();
    BringToFront();
    if (!self->ActiveSelf()) {
        self->SetActive(true); // the activation step runs in OnEnable
    } else if (closeing && self->ActiveInHierarchy()) {
        // Still fading out: without a fresh activation it would hide at the clip's end and leave no
        // window (the shop's close reopening the window it replaced within its fade-out).
        Activation();
    }
}

bool WindowBase::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }

void WindowBase::Awake()
{
    engine::GameObject* carrier = goWithAnimation.Get() != nullptr ? goWithAnimation.Get() : GetGameObject();
    myAnimation = carrier->GetComponent<engine::AnimationPlayer>();
}

void WindowBase::OnEnable() { Activation(); }

void WindowBase::OnDisable()
{
    // Cleared here as well, so a window hidden in mid-fade no longer reports itself as closing.
    closeing = false;
    OnClosed();
}

void WindowBase::Activation()
{
    // Layout comes before OnOpening, so anchors changed in that hook with SetArea wait for the
    // next layout pass.
    SetGuiMode();
    OnOpening();
    if (myAnimation != nullptr) {
        myAnimation->Stop();
        myAnimation->Play(OPEN_CLIP);
    }
    // Lowered only after OnOpening: when a fading window is reopened, Acts() is still false inside
    // that hook and true by OnOpened.
    closeing = false;
    if (SoundManager* sound = SoundManager::instance) {
        switch (openSound) {
        case OpenSound::WINDOW_APEAR: sound->PlaySound(sound->windowApear, false); break;
        case OpenSound::OUT_OF_MOVES:
            if (ProfileManager::instance().profile.soundEnabled) {
                sound->MuteActMusicForSeconds(OUT_OF_MOVES_MUTE_SECONDS);
            }
            sound->PlaySound(sound->outOfMoves, true);
            break;
        case OpenSound::NONE: break;
        }
    }
    OnOpened();
}

void WindowBase::Close()
{
    // On a first close the hook runs with closeing still down, so handlers it calls are not yet
    // blocked by Acts().
    OnClosing();
    if (myAnimation != nullptr) {
        myAnimation->Stop();
        myAnimation->Play(CLOSE_CLIP);
    }
    closeing = true;
}

void WindowBase::Update()
{
    // Without an animation player there is no clip to wait for, so the window hides on its first
    // update after Close.
    if (closeing && (myAnimation == nullptr || !myAnimation->IsPlaying())) {
        GetGameObject()->SetActive(false);
        return;
    }
    engine::Vec2 screen = engine::Camera::ScreenSize();
    if (screen.x != lastScreenSize.x || screen.y != lastScreenSize.y) {
        bool portrait = screen.x < screen.y;
        // True only when the orientation has flipped. After a landscape layout, a 400 x 800 screen
        // compares true with true and lays out again, while 900 x 600 compares false with true and
        // does not. A square screen counts as landscape, as in SetGuiMode.
        if (portrait == (lastGuiMode == GUI_MODE::LANDSCAPE_NARROW)) {
            SetGuiMode();
        }
    }
    WindowUpdate();
}

void WindowBase::SetGuiMode()
{
    lastScreenSize = engine::Camera::ScreenSize();
    lastGuiMode = lastScreenSize.x >= lastScreenSize.y ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    ApplyLayout(lastGuiMode);
}

void WindowBase::SetArea(engine::GameObject* panel, engine::Vec2 pMin, engine::Vec2 pMax, engine::Vec2 lMin,
                         engine::Vec2 lMax)
{
    area = panel;
    portraitMin = pMin;
    portraitMax = pMax;
    landscapeMin = lMin;
    landscapeMax = lMax;
}

void WindowBase::ApplyLayout(GUI_MODE mode)
{
    engine::GameObject* panel = area.Get();
    auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    bool portrait = mode == GUI_MODE::PORTRAIT;
    rect->SetAnchors(portrait ? portraitMin : landscapeMin, portrait ? portraitMax : landscapeMax);
}

void WindowBase::PlayButtonSound()
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton, false);
    }
}

void WindowBase::BringToFront()
{
    engine::GameObject* self = GetGameObject();
    engine::GameObject* parent = self->Parent();
    if (parent == nullptr) {
        return;
    }
    self->SetAsLastSibling();
    // The lives-and-coins strip stays above the windows, so its shop button can be reached.
    for (engine::GameObject* sibling : parent->Children()) {
        if (sibling != self && sibling->GetComponent<LivesCoinsPanel>() != nullptr) {
            sibling->SetAsLastSibling();
            // Stops right after the move, which may reorder the very list being walked.
            break;
        }
    }
}
