/*
 * Runs the present pop-up from opening to closing. Build creates it inactive; the caller passes
 * the rewards to Prepare and then activates the object, which makes OnEnable reset it and start
 * the StartAnimation routine. Update then works in three phases: it waits for the showing to end,
 * waits for a pointer release that calls Hide, and waits for everything to leave before
 * deactivating the pop-up. The flags `animate`, `closeing` and `iconsPending` decide the phase.
 * Finished icons stay until the next opening clears them.
 */
#include "game/services/NotificationRewardPopup.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/services/NotificationReward.h"
#include "game/services/RewardArt.h"

namespace {

engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
    return object;
}

} // namespace

NotificationRewardPopup* NotificationRewardPopup::Build()
{
    RewardArt::Register();
    NotificationReward::RegisterTemplate();

    engine::GameObject* canvasObject = engine::GameObject::Create("NotificationRewardCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    canvas->referenceResolution = {540, 960};

    // The blocker lies outside the pop-up's root, so activating the root does not show it;
    // OnEnable and the end of closing switch it by hand.
    engine::GameObject* blocker = engine::GameObject::Create("RaycastBlocker", canvasObject);
    blocker->AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = blocker->AddComponent<engine::Image>("white");
    shade->color = engine::Color(0.05f, 0.08f, 0.16f, 0.62f);
    shade->raycastTarget = true;
    blocker->SetActive(false);

    engine::GameObject* frameObject = Element("Frame", canvasObject, {0, 0}, {0, 0});
    engine::GameObject* root = Element("NotificationRewardPopup", frameObject, {0, 0}, {0, 0});
    // Inactive until the caller activates it, so OnEnable does not start before the fields below
    // are set and the rewards are prepared.
    root->SetActive(false);

    engine::GameObject* background = Element("Background", root, {0, 0.6f}, {8.5f, 8.5f});
    auto* glow = background->AddComponent<engine::Image>(RewardArt::GLOW);
    glow->raycastTarget = false;
    auto* backgroundPlayer = background->AddComponent<engine::AnimationPlayer>();
    // Both players are started by name from StartAnimation and Hide, so they must not start by
    // themselves when the object is enabled.
    backgroundPlayer->playOnEnable = false;
    backgroundPlayer->AddClip(RewardArt::BackgroundShow());
    backgroundPlayer->AddClip(RewardArt::BackgroundHide());

    engine::GameObject* chest = Element("Chest", root, {0, 1.3f}, {3.6f, 3.6f});
    auto* present = chest->AddComponent<engine::Image>(RewardArt::PRESENT);
    present->preserveAspect = true;
    present->raycastTarget = false;
    auto* chestPlayer = chest->AddComponent<engine::AnimationPlayer>();
    chestPlayer->playOnEnable = false;
    chestPlayer->AddClip(RewardArt::ChestShow());
    chestPlayer->AddClip(RewardArt::ChestHide());

    engine::GameObject* claim = Element("ClaimButton", root, {0, -3.1f}, {3.4f, 1.0f});
    // The button is only a picture: Update closes the pop-up on a release anywhere on the screen.
    claim->AddComponent<engine::Image>("button_green")->raycastTarget = false;
    engine::GameObject* claimText = engine::GameObject::Create("Text", claim);
    claimText->AddComponent<engine::RectTransform>()->Stretch();
    // The English word doubles as the localization key and stays as the label when there is no
    // LocalizationManager.
    std::string claimWord = "Claim";
    if (LocalizationManager* localization = LocalizationManager::instance) {
        claimWord = localization->LocalizeString(claimWord);
    }
    auto* label = claimText->AddComponent<engine::TextLabel>(claimWord);
    label->fontSize = 0.5f;
    label->bold = true;
    label->shrinkToFit = true;
    label->outlineWidth = 0.12f;
    label->outlineColor = engine::Color::FromBytes(40, 110, 46);

    auto* popup = root->AddComponent<NotificationRewardPopup>();
    popup->notyficationtRewardPrefab = NotificationReward::TEMPLATE;
    popup->chestGO = chest;
    popup->claimButton = claim;
    popup->chestAnimation = chestPlayer;
    popup->backgroundAnimation = backgroundPlayer;
    popup->raycastBlocker = blocker;
    popup->frame = frameObject;
    return popup;
}

void NotificationRewardPopup::Prepare(const std::vector<NotificationRewardItem>& list)
{
    if (list.size() > MAX_REWARDS) {
        engine::log::Warning("NotificationRewardPopup: {} rewards; the first {} are shown", list.size(), MAX_REWARDS);
    }
    // Replaces the earlier list, and an empty one is allowed. Call this before activating the
    // pop-up: StartAnimation reads the list in place across its waits, so it must not change until
    // the icons are out.
    rewards.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), MAX_REWARDS)));
}

void NotificationRewardPopup::OnEnable()
{
    animate = true;
    closeing = false;
    if (engine::GameObject* blocker = raycastBlocker.Get()) {
        blocker->SetActive(true);
    }
    if (engine::GameObject* chest = chestGO.Get()) {
        chest->SetActive(false);
    }
    if (engine::GameObject* claim = claimButton.Get()) {
        claim->SetActive(false);
    }
    // Icons of an earlier opening have used up their flights, so they are destroyed before the
    // routine makes new ones.
    Clear();
    Resize();
    StartRoutine(StartAnimation());
    if (SoundManager* sound = SoundManager::instance) {
        // The music is muted for 3.5 seconds only when the profile has sound enabled; the reward
        // sound is requested either way.
        if (ProfileManager::instance().profile.soundEnabled) {
            sound->MuteActMusicForSeconds(3.5);
        }
        sound->PlaySound(sound->reward, true);
    }
}

void NotificationRewardPopup::Clear()
{
    for (engine::Ref<NotificationReward>& icon : rewardsObjRefs) {
        if (NotificationReward* r = icon.Get()) {
            engine::Destroy(r->GetGameObject());
        }
    }
    rewardsObjRefs.clear();
}

void NotificationRewardPopup::Resize()
{
    float w = static_cast<float>(engine::Screen::Width());
    float h = static_cast<float>(engine::Screen::Height());
    lastScreenSize = {w, h};
    // A portrait screen shrinks the pop-up by its aspect: 540 by 960 gives 0.5625, while a square
    // or landscape screen gives 1. The icons read this scale back through ParentScale.
    float s = (w < h && h > 0) ? w / h : 1.0f;
    GetTransform().SetLocalScale({s, s, 1});
    // The frame's unit is a tenth of the canvas height, whatever the canvas scale.
    if (engine::GameObject* f = frame.Get()) {
        if (engine::Canvas* canvas = engine::Canvas::RootOf(*f)) {
            // The canvas scale is refreshed first so that RootRect matches the current screen. A
            // root height of 960 gives a unit of 96, which makes the 8.5 unit glow 816 high before
            // the pop-up's own scale.
            canvas->UpdateScale();
            float unit = canvas->RootRect().height / FRAME_HEIGHT_UNITS;
            // A canvas without height leaves the previous scale alone instead of collapsing the
            // frame to nothing.
            if (unit > 0) {
                f->GetTransform().SetLocalScale({unit, unit, 1});
            }
        }
    }
}

engine::Routine NotificationRewardPopup::StartAnimation()
{
    // Raised before the first wait and lowered after the last icon's wait, this covers the
    // stretches in which no animation or icon is there to report that it is showing.
    iconsPending = true;
    if (backgroundAnimation != nullptr) {
        backgroundAnimation->Play(RewardArt::BACKGROUND_SHOW);
    }
    co_await engine::WaitSeconds(0.25f);
    if (engine::GameObject* chest = chestGO.Get()) {
        chest->SetActive(true);
    }
    if (chestAnimation != nullptr) {
        chestAnimation->Play(RewardArt::CHEST_SHOW);
    }
    co_await engine::WaitSeconds(0.75f);
    size_t n = rewards.size();
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* object = engine::Instantiate(notyficationtRewardPrefab, GetGameObject());
        NotificationReward* icon = object != nullptr ? object->GetComponent<NotificationReward>() : nullptr;
        if (icon != nullptr) {
            icon->GetTransform().SetLocalScale({1, 1, 1});
            // Must come before Prepare, which takes the current position as the start of the
            // flight.
            icon->SetLocalPosition({0, 0, -3});
            // Centres the row on x 0: two icons stand at -space/2 and space/2, three at -space, 0
            // and space. The subtraction n - 1 cannot wrap, because the loop does not run for an
            // empty list.
            float x = -space / 2.0f * static_cast<float>(n - 1) + space * static_cast<float>(i);
            icon->Prepare({x, -1, -3}, rewards[i]);
            rewardsObjRefs.emplace_back(icon);
        }
        // The icons follow each other faster and faster: 0.25 s after the first, 0.2 s after the
        // second, down to 0.05 s after the fifth. From the sixth on the wait is a single frame.
        float wait = 0.25f - 0.05f * static_cast<float>(i);
        if (wait > 0) {
            co_await engine::WaitSeconds(wait);
        } else {
            co_await engine::NextFrame();
        }
    }
    iconsPending = false;
}

bool NotificationRewardPopup::AnimationsPlaying() const
{
    return (chestAnimation != nullptr && chestAnimation->IsPlaying()) ||
           (backgroundAnimation != nullptr && backgroundAnimation->IsPlaying());
}

void NotificationRewardPopup::Update()
{
    engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (screen.x != lastScreenSize.x || screen.y != lastScreenSize.y) {
        Resize();
    }
    if (animate) {
        // The icons still to come count as showing, so the claim button never shows before them.
        bool showing = iconsPending || AnimationsPlaying() ||
                       std::any_of(rewardsObjRefs.begin(), rewardsObjRefs.end(), [](const engine::Ref<NotificationReward>& r) {
                           // A reference that yields null counts as finished, so a destroyed icon
                           // cannot hold back the claim button.
                           return r.Get() != nullptr && r.Get()->IsShowAnimationPlaying();
                       });
        if (!showing) {
            animate = false;
            if (engine::GameObject* claim = claimButton.Get()) {
                claim->SetActive(true);
            }
        }
        // Returning here means that a release during the showing, or in the frame that reveals the
        // button, does not close the pop-up.
        return;
    }
    if (closeing) {
        // True at once for an empty list, so without rewards only the chest and the background are
        // waited for.
        bool gone = std::none_of(rewardsObjRefs.begin(), rewardsObjRefs.end(), [](const engine::Ref<NotificationReward>& r) {
            return r.Get() != nullptr && r.Get()->GetGameObject()->ActiveSelf();
        });
        if (!AnimationsPlaying() && gone) {
            // The screen stays blocked until the last icon has left and both hide animations are
            // over.
            if (engine::GameObject* blocker = raycastBlocker.Get()) {
                blocker->SetActive(false);
            }
            GetGameObject()->SetActive(false);
        }
        return;
    }
    if (engine::Input::GetPointerUp()) {
        Hide();
    }
}

void NotificationRewardPopup::Hide()
{
    // Update reaches Hide only when this flag is clear, so a second release while closing does not
    // restart the animations.
    closeing = true;
    if (engine::GameObject* claim = claimButton.Get()) {
        claim->SetActive(false);
    }
    if (backgroundAnimation != nullptr) {
        backgroundAnimation->Play(RewardArt::BACKGROUND_HIDE);
    }
    if (chestAnimation != nullptr) {
        chestAnimation->Play(RewardArt::CHEST_HIDE);
    }
    int n = static_cast<int>(rewardsObjRefs.size());
    for (int k = 0; k < n; ++k) {
        if (NotificationReward* icon = rewardsObjRefs[static_cast<size_t>(k)].Get()) {
            // The last icon leaves first: with three icons the delays are 250, 125 and 0 ms.
            icon->PlayHideAnimation((n - 1 - k) * 125);
        }
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}
