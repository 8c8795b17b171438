/*
 * Zooms a pinned picture by blending its transform between the pose found at Awake and a fixed
 * front pose. The blend value per runs from 0 (pinned) to 1 (zoomed) and chases its target dPer,
 * so the show and hide calls set these two and Update does the gradual moving. Whether a zoom may
 * start or must end is polled from the claim panel and from the scene controller's close button.
 * The backdrop and the raycast blocker are switched along with the zoom.
 */
#include "game/map/Picture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/Animals.h"
#include "game/map/PinBoardSceneController.h"

std::string Picture::Caption(int animalId)
{
    std::string english = Animals::Name(animalId);
    if (english.empty()) {
        return {};
    }
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(english) : english;
}

void Picture::Awake()
{
    // The pose at this moment becomes the per = 0 end of the blend, so the transform must already
    // be in its pinned place when Awake runs.
    normalPosition = GetTransform().LocalPosition();
    normalScale = GetTransform().LocalScale();
    normalRotation = GetTransform().Rotation();
    if (bg != nullptr) {
        bgRenderer = bg->GetComponent<engine::SpriteRenderer>();
    }
    SetBackdrop(0, false);
    if (engine::GameObject* caption = GetGameObject()->FindDescendant("Name")) {
        name = caption->GetComponent<engine::TextLabel>();
    }
}

void Picture::Start()
{
    if (name != nullptr) {
        name->SetText(Caption(animalId));
    }
}

void Picture::SetBackdrop(float alpha, bool shown)
{
    if (bgRenderer != nullptr) {
        engine::Color c = bgRenderer->color;
        c.a = alpha;
        bgRenderer->color = c;
    }
    if (bg != nullptr && bg->ActiveSelf() != shown) {
        bg->SetActive(shown);
    }
}

void Picture::Show()
{
    per = 0;
    dPer = 1;
    SetBackdrop(0, true);
    if (uiRaycastBlocker != nullptr) {
        uiRaycastBlocker->SetActive(true);
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->photoSelect, true);
    }
}

void Picture::Hide()
{
    // Starts from the full zoom, and the next Update begins stepping per down to dPer.
    per = 1;
    dPer = 0;
}

void Picture::ShowInstant()
{
    per = dPer = 1;
    Apply();
    SetBackdrop(0.5f, true);
}

void Picture::HideInstant()
{
    per = dPer = 0;
    Apply();
    SetBackdrop(0, false);
}

void Picture::Apply()
{
    auto lerp = [this](engine::Vec3 a, engine::Vec3 b) {
        return engine::Vec3{a.x + (b.x - a.x) * per, a.y + (b.y - a.y) * per, a.z + (b.z - a.z) * per};
    };
    GetTransform().SetLocalPosition(lerp(normalPosition, showedPosition));
    GetTransform().SetLocalScale(lerp(normalScale, showedScale));
    // A plain blend of the two angles (the shorter way round).
    float delta = std::remainder(showedRotation - normalRotation, 360.0f);
    // From 350 to 0 degrees delta is 10, not -350, so half way the angle is 355.
    GetTransform().SetRotation(normalRotation + delta * per);
}

void Picture::OnPointerEnter(const engine::PointerEvent& /*event*/) { over = true; }
void Picture::OnPointerExit(const engine::PointerEvent& /*event*/) { over = false; }

void Picture::Update()
{
    PinBoardSceneController* scene = PinBoardSceneController::instance;
    bool claimUp = claimButtonPanel != nullptr && claimButtonPanel->ActiveSelf();
    Fader* fader = Fader::instance;
    bool curtainStill = fader == nullptr || fader->FadedOut();
    // 1. A tap zooms a pinned picture while no button is up.
    if (curtainStill && over && engine::Input::GetPointerUp() && dPer == 0 && per == 0 && !claimUp && scene != nullptr &&
        scene->CloseButtonInactive()) {
        Show();
        scene->ShowCloseButton();
    }
    // 2. Back to the pin once the close button has gone.
    if (dPer == 1 && per == 1 && !claimUp && scene != nullptr && scene->CloseButtonHiden()) {
        // A claim panel that is up keeps the picture zoomed even though no close button is
        // showing.
        per = 1;
        dPer = 0;
    }
    // 3. The zoom.
    if (per != dPer) {
        // At 0.05 a call a zoom takes about 20 updates. The min and max make per land exactly on
        // dPer, which the equality tests in this method depend on.
        per = per < dPer ? std::min(dPer, per + 0.05f) : std::max(dPer, per - 0.05f);
        Apply();
        SetBackdrop(0.5f * per, true);
        if (per == 0 && dPer == 0) {
            SetBackdrop(0, false);
            if (uiRaycastBlocker != nullptr) {
                uiRaycastBlocker->SetActive(false);
            }
        }
    }
}
