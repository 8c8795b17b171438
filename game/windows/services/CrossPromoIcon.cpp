/*
 * Builds the promotion icon and runs it: Build assembles the object, Start picks one promotion and
 * fills the clip and the logo from it, and pointer events only set a target scale that Update then
 * moves towards. The picked promoStruct ties the steps together, since a click hands that same
 * promotion to the window before opening it.
 */
#include "game/windows/services/CrossPromoIcon.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/windows/WindowBase.h"
#include "game/windows/services/SettingsArt.h"
#include "game/windows/services/WindowCrossPromo.h"

CrossPromoIcon* CrossPromoIcon::Build(engine::GameObject* canvas, WindowCrossPromo* window)
{
    SettingsArt::Register();
    engine::GameObject* icon = engine::GameObject::Create("CrossPromoIcon", canvas);
    // Inactive until the fields below are set, because Start fills the video player and the logo
    // through them.
    icon->SetActive(false);
    icon->AddComponent<engine::RectTransform>()->Place({0, 1}, {16, -108}, {104, 104}, {0, 1});
    icon->AddComponent<engine::Image>(SettingsArt::PROMO_VIDEO + std::string("/0"));
    engine::GameObject* logoObject = engine::GameObject::Create("Logo", icon);
    logoObject->AddComponent<engine::RectTransform>()->Place({0, 1}, {-10, 10}, {70, 70}, {0, 1});
    auto* logoImage = logoObject->AddComponent<engine::Image>("white");
    // The logo overlaps the icon, whose own component handles the pointer, so it must not catch
    // presses itself.
    logoImage->raycastTarget = false;
    auto* c = icon->AddComponent<CrossPromoIcon>();
    c->videoPlayer = icon->AddComponent<engine::AnimationPlayer>();
    c->videoPlayer.Get()->playOnEnable = false;
    c->logo = logoImage;
    if (window != nullptr) {
        c->crossPromoWindow = window->GetGameObject();
    }
    icon->SetActive(true);
    return c;
}

void CrossPromoIcon::Start()
{
    const auto& promotions = PromoStruct::All();
    if (promotions.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // A draw over the promotions there are; with one there is nothing to draw (and the seeded
    // generator stays as it was).
    size_t pick = promotions.size() == 1 ? 0 : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(promotions.size())));
    promoStruct = promotions[pick];
    if (engine::AnimationPlayer* player = videoPlayer.Get()) {
        if (const engine::anim::AnimationClip* clip = SettingsArt::FindClip(promoStruct.video)) {
            if (!player->HasClip(clip->Name())) {
                player->AddClip(*clip);
            }
            player->Play(clip->Name());
        }
    }
    if (engine::Image* image = logo.Get()) {
        image->SetSprite(promoStruct.logo);
        image->preserveAspect = true;
    }
    per = dPer = 1;
}

void CrossPromoIcon::Update()
{
    // Both values start at 1, so no scale is written until a press sets dPer to 1.3; a release
    // sets it back to 1 and the icon shrinks again.
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, SCALE_STEP);
        GetGameObject()->GetTransform().SetLocalScale({per, per, 1});
    }
}

void CrossPromoIcon::ButtonClicked()
{
    engine::GameObject* window = crossPromoWindow.Get();
    // Build accepts a null window; the icon then still shows, but a tap does nothing.
    if (window == nullptr) {
        return;
    }
    if (auto* promo = window->GetComponent<WindowCrossPromo>()) {
        promo->Prepare(promoStruct);
    }
    WindowBase::Open(window);
}
