/*
 * Runs the pop-up that opens a daily present, from building its objects in code to fading it out.
 * The fields day and rewardSet must be set before the window is activated, because OnEnable resets
 * the state and calls Prepare, which builds the icons and starts ShowEffects. That routine reveals
 * the reward, claims it and shows the buttons, and the claimed flag it raises is what lets the
 * button handlers act. Update notices the end of a rewarded video and hands over to
 * OnRewardedVideoClosed. Close starts the fade and raises closeing, and Update deactivates the
 * window once the fade has ended.
 */
#include "game/map/WindowDaylyReward.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/CallendarRules.h"
#include "game/map/DaylyRewardFlyAnimation.h"
#include "game/map/MapController.h"
#include "game/map/MapRewardArt.h"
#include "game/map/WindowCallendar.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowBase.h"
#include "game/windows/WindowParts.h"

using engine::GameObject;

namespace {

// Falls back to the English text when there is no LocalizationManager. Build looks its texts up
// once, so the labels keep the wording found at that moment.
std::string Localized(const char* key, const char* english)
{
    const LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(key, english) : english;
}

void ClearIcons(GameObject* holder)
{
    if (holder == nullptr)
        return;
    // Children are picked by name because the "Doubled" mark from Build sits in the same holder
    // and has to survive each reopening.
    for (GameObject* child : holder->Children())
        if (child->Name() == "Icon")
            engine::Destroy(child);
}

void PlaceIcon(GameObject* holder, int reward)
{
    if (holder == nullptr)
        return;
    ClearIcons(holder);
    GameObject* icon = WindowParts::Box(holder, "Icon", {0, 0}, {1, 1});
    WindowParts::Picture(icon, "Picture", MapRewardArt::CallendarIcon(reward), {0.05f, 0.2f}, {0.95f, 1})->preserveAspect = true;
    auto* count = WindowParts::Label(icon, "Count", MapRewardArt::CallendarCaption(reward), WindowParts::TEXT_SIZE,
                                     {0, 0}, {1, 0.28f}, engine::Color::White());
    count->bold = true;
    count->outlineWidth = 0.12f;
    // The icon is created after the "Doubled" mark, so it is moved to the start of the child list.
    // Later siblings are drawn on top, and without this the picture would cover the mark.
    icon->SetAsFirstSibling();
}

// The mark starts hidden and is a child of its reward box, so it can't be seen before the box is.
// ShowDoubled turns it on once the doubling is granted.
GameObject* Mark(GameObject* parent, const std::string& name, engine::Vec2 min, engine::Vec2 max)
{
    auto* label = WindowParts::Label(parent, name, "x2", WindowParts::TITLE_SIZE, min, max,
                                     engine::Color::FromBytes(255, 214, 60));
    label->bold = true;
    label->outlineWidth = 0.14f;
    label->outlineColor = engine::Color::FromBytes(120, 60, 20);
    label->GetGameObject()->SetActive(false);
    return label->GetGameObject();
}

} // namespace

WindowDaylyReward* WindowDaylyReward::Build(GameObject* canvas)
{
    MapRewardArt::Register();
    GameObject* window = WindowParts::Box(canvas, "WindowDaylyReward", {0, 0}, {1, 1});
    // Deactivated before the component is added, so that OnEnable, which needs day and rewardSet,
    // runs at a real opening and not during Build.
    window->SetActive(false);
    auto* w = window->AddComponent<WindowDaylyReward>();

    GameObject* overlay = WindowParts::Box(window, "Overlay", {0, 0}, {1, 1});
    overlay->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.03f, 0.12f, 0.0f);
    overlay->AddComponent<engine::Button>(); // catches every tap under the pop-up
    auto* overlayPlayer = overlay->AddComponent<engine::AnimationPlayer>();
    // OnEnable and Close start the clips by name, so neither player may start one on its own.
    overlayPlayer->playOnEnable = false;
    // The two clips meet at alpha 0.85. Change it in both, or the overlay jumps when closing
    // begins.
    overlayPlayer->AddClip(engine::anim::AnimationClip("daylyRewardOverlayFadeIn")
                               .Curve("", engine::anim::Property::ALPHA, {{0, 0}, {0.3f, 0.85f}}));
    overlayPlayer->AddClip(engine::anim::AnimationClip("daylyRewardOverlayFadeOut")
                               .Curve("", engine::anim::Property::ALPHA, {{0, 0.85f}, {0.3f, 0}}));
    w->overlayAnimation = overlayPlayer;

    GameObject* container = WindowParts::Box(window, "Container", {0.05f, 0.25f}, {0.95f, 0.75f});
    container->AddComponent<engine::OpacityGroup>();
    auto* containerPlayer = container->AddComponent<engine::AnimationPlayer>();
    containerPlayer->playOnEnable = false;
    containerPlayer->AddClip(engine::anim::ClipLibrary::PopIn("daylyRewardContainerZoomIn", "", 0.4f));
    containerPlayer->AddClip(engine::anim::ClipLibrary::FadeOut("fadeOut", "", 0.3f));
    w->containerAnimation = containerPlayer;

    WindowParts::Label(container, "Title", Localized("DAYLY_REWARD_POPUP", "Your daily reward!"), WindowParts::TITLE_SIZE,
                       {0, 0.86f}, {1, 1}, engine::Color::White())
        ->outlineWidth = 0.1f;
    GameObject* stage = WindowParts::Box(container, "Stage", {0.1f, 0.3f}, {0.9f, 0.86f});
    w->rays = WindowParts::Picture(stage, "Rays", MapRewardArt::GLOW, {-0.1f, -0.2f}, {1.1f, 1.2f})->GetGameObject();
    w->rays->GetComponent<engine::Image>()->preserveAspect = true;
    // The rays overflow the stage: their lower edge is at 0.3 - 0.2 * 0.56 = 0.188 of the
    // container, inside the button band that ends at 0.24. As decoration they must not take taps.
    w->rays->GetComponent<engine::Image>()->raycastTarget = false;
    w->boom = WindowParts::Picture(stage, "Boom", WindowArt::SPARK, {0.15f, 0.0f}, {0.85f, 1.0f})->GetGameObject();
    w->boom->GetComponent<engine::Image>()->preserveAspect = true;
    w->ribbons = WindowParts::Label(stage, "Ribbons", "\xF0\x9F\x8E\x89  \xF0\x9F\x8E\x8A  \xF0\x9F\x8E\x89", 56,
                                    {0, 0.75f}, {1, 1.05f})
                     ->GetGameObject();
    // The picture for day 1 is a placeholder; Prepare swaps in the one for the current day.
    w->presentIcon = WindowParts::Picture(stage, "Present", MapRewardArt::Present(1), {0.25f, 0.1f}, {0.75f, 0.9f})
                         ->GetGameObject();
    w->presentIcon->GetComponent<engine::Image>()->preserveAspect = true;
    w->rewardIconDay1To6 = WindowParts::Box(stage, "Reward", {0.3f, 0.1f}, {0.7f, 0.8f});
    w->doubleText = Mark(w->rewardIconDay1To6.Get(), "Doubled", {0.6f, 0.65f}, {1.2f, 1.0f});
    // Three boxes side by side, each 0.3 wide with a gap of 0.03: they start at 0.02, 0.35 and
    // 0.68, and the last ends at 0.98.
    for (size_t k = 0; k < 3; ++k) {
        const float x = 0.02f + 0.33f * static_cast<float>(k);
        w->rewardIconsDay7[k] = WindowParts::Box(stage, "Reward7_" + std::to_string(k + 1), {x, 0.15f}, {x + 0.3f, 0.75f});
        w->doubleText7[k] = Mark(w->rewardIconsDay7[k].Get(), "Doubled", {0.5f, 0.7f}, {1.1f, 1.05f});
    }
    // Claim and the close button share CloseClicked. The reward has been granted by the time they
    // appear, so a tap on either just closes the window.
    w->claimButton = WindowParts::TextButton(container, "Claim", WindowArt::BUTTON_GREEN, Localized("CLAIM", "Claim"),
                                             {0.1f, 0.06f}, {0.48f, 0.24f}, [w] { w->CloseClicked(); })
                         ->GetGameObject();
    w->doubleButton = WindowParts::TextButton(container, "Double", WindowArt::BUTTON_ORANGE,
                                              "\xF0\x9F\x8E\xAC " + Localized("DOUBLE_IT", "Double it!"), {0.52f, 0.06f},
                                              {0.9f, 0.24f}, [w] { w->DoubleClicked(); })
                          ->GetGameObject();
    w->closeButton = WindowParts::CloseButton(container, [w] { w->CloseClicked(); })->GetGameObject();
    return w;
}

void WindowDaylyReward::OnEnable()
{
    closeing = false;
    claimed = false;
    canDouble = false;
    grantedReward = {};
    // Paired with Unsubscribe in both Close and OnDisable. A normal closing runs both, so
    // Unsubscribe has to accept a second call.
    video.Subscribe();
    video.adInProgress = false;
    // Close leaves the buttons and marks as they are, so the state of the previous opening is
    // cleared here.
    for (const auto& o : {closeButton, claimButton, doubleButton, doubleText})
        WindowParts::Show(o.Get(), false);
    for (const auto& o : doubleText7)
        WindowParts::Show(o.Get(), false);
    if (MapController* map = MapController::instance)
        map->SetRewardWindowActive(true);
    if (overlayAnimation != nullptr)
        overlayAnimation->Play("daylyRewardOverlayFadeIn");
    if (containerAnimation != nullptr)
        containerAnimation->Play("daylyRewardContainerZoomIn");
    if (SoundManager* sound = SoundManager::instance) {
        if (ProfileManager::instance().profile.soundEnabled)
            sound->MuteActMusicForSeconds(3.5);
        sound->PlaySound(sound->reward, true);
    }
    Prepare();
}

void WindowDaylyReward::OnDisable() { video.Unsubscribe(); }

void WindowDaylyReward::Prepare()
{
    DestroyRewards();
    // Below day 7 there is one reward, stored in slot 0 with zeros in the other two; from day 7 on
    // all three slots are filled. Claiming, doubling and the closing animation all read this same
    // array.
    if (day < 7) {
        grantedReward = {rewardSet.GetRewardForDay1To6(day), 0, 0};
        PlaceIcon(rewardIconDay1To6.Get(), grantedReward[0]);
    } else {
        grantedReward = rewardSet.GetRewardsForDay7();
        for (size_t k = 0; k < 3; ++k)
            PlaceIcon(rewardIconsDay7[k].Get(), grantedReward[k]);
    }
    // The icons are already in place but stay hidden under the closed present until ShowEffects
    // reveals them.
    WindowParts::Show(rewardIconDay1To6.Get(), false);
    for (const auto& h : rewardIconsDay7)
        WindowParts::Show(h.Get(), false);
    if (GameObject* present = presentIcon.Get()) {
        if (auto* image = present->GetComponent<engine::Image>())
            image->sprite = MapRewardArt::Present(day);
        present->SetActive(true);
    }
    WindowParts::Show(rays.Get(), false);
    WindowParts::Show(boom.Get(), false);
    WindowParts::Show(ribbons.Get(), false);
    StartRoutine(ShowEffects());
}

// Timeline in seconds: rays at 0, burst and ribbons at 0.75, reward shown and claimed at 1.0,
// buttons at 1.25. Each wait is the difference to the previous step, so CLAIM_SECONDS must stay
// above 0.75 and BUTTONS_SECONDS above CLAIM_SECONDS.
engine::Routine WindowDaylyReward::ShowEffects()
{
    WindowParts::Show(rays.Get(), true);
    co_await engine::WaitSeconds(0.75f);
    WindowParts::Show(boom.Get(), true);
    WindowParts::Show(ribbons.Get(), true);
    co_await engine::WaitSeconds(CLAIM_SECONDS - 0.75f);
    WindowParts::Show(boom.Get(), false);
    WindowParts::Show(presentIcon.Get(), false);
    if (day < 7)
        WindowParts::Show(rewardIconDay1To6.Get(), true);
    else
        for (const auto& h : rewardIconsDay7)
            WindowParts::Show(h.Get(), true);
    canDouble = CallendarRules::CanDouble(day, grantedReward);
    // Claimed now, before any button shows: leaving the game from here on keeps the present.
    if (WindowCallendar* calendar = callendarWindow.Get())
        calendar->ClaimReward(grantedReward);
    else
        CallendarRules::ClaimReward(grantedReward);
    // Until this is set, CloseClicked, DoubleClicked and the video check in Update do nothing, so
    // the window can't be closed with the present unclaimed.
    claimed = true;
    AnalyticsManager::LogDaylyRewardGranted();
    co_await engine::WaitSeconds(BUTTONS_SECONDS - CLAIM_SECONDS);
    WindowParts::Show(closeButton.Get(), true);
    WindowParts::Show(claimButton.Get(), true);
    // Decided once per opening: an ad that finishes loading later does not bring the button up.
    const bool offer = canDouble && (RewardedVideo::InEditor() || AdsManager::IsRewardedVideoLoaded());
    // With the offer, the claim button spans 0.1 to 0.48 beside the double button; alone it spans
    // 0.31 to 0.69, the same 0.38 width centred on 0.5. The anchors are set in both cases because
    // an earlier opening may have left the other layout.
    WindowParts::Show(doubleButton.Get(), offer);
    // Alone, the claim button takes the middle.
    if (auto* rect = claimButton.Get() != nullptr ? claimButton->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchors({offer ? 0.1f : 0.31f, 0.06f}, {offer ? 0.48f : 0.69f, 0.24f});
}

void WindowDaylyReward::DoubleClicked()
{
    if (closeing || video.adInProgress || !claimed)
        return;
    // In the editor no video is played: it counts as watched and the doubling is granted at once.
    // Otherwise Update picks up the result after the video ends.
    if (RewardedVideo::InEditor()) {
        video.rewardedVideoWatched = true;
        OnRewardedVideoClosed();
    } else {
        video.TryStartVideo();
    }
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySound(sound->uiButton, false);
}

void WindowDaylyReward::OnRewardedVideoClosed()
{
    video.adInProgress = false;
    // Hidden before the watched check, so a video that was broken off uses up the offer too.
    WindowParts::Show(doubleButton.Get(), false);
    if (!video.rewardedVideoWatched)
        return;
    // Cleared before granting, because Update would take a flag left set as another finished video
    // and double again.
    video.rewardedVideoWatched = false;
    if (WindowCallendar* calendar = callendarWindow.Get())
        calendar->DoubleReward(day, grantedReward);
    else
        CallendarRules::DoubleReward(day, grantedReward);
    AnalyticsManager::LogDaylyRewardDoubled();
    ShowDoubled();
}

void WindowDaylyReward::ShowDoubled()
{
    if (day < 7)
        WindowParts::Show(doubleText.Get(), true);
    else
        for (const auto& m : doubleText7)
            WindowParts::Show(m.Get(), true);
}

void WindowDaylyReward::CloseClicked()
{
    if (closeing || video.adInProgress || !claimed)
        return;
    Close();
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySound(sound->uiButton, false);
}

void WindowDaylyReward::Close()
{
    DestroyRewards();
    // The animation gets its data before it is activated and is moved last among its siblings to
    // be drawn on top. Here the map's reward flag is lowered only when there is no such animation.
    if (DaylyRewardFlyAnimation* fly = daylyRewardFlyAnimation.Get()) {
        fly->Set(day, grantedReward[0], grantedReward[1], grantedReward[2]);
        fly->GetGameObject()->SetAsLastSibling();
        fly->GetGameObject()->SetActive(true);
    } else if (MapController* map = MapController::instance) {
        map->SetRewardWindowActive(false);
    }
    if (overlayAnimation != nullptr)
        overlayAnimation->Play("daylyRewardOverlayFadeOut");
    if (containerAnimation != nullptr)
        containerAnimation->Play("fadeOut");
    WindowParts::Show(rays.Get(), false);
    // From now on both button handlers refuse taps, and Update waits for the fade-out started
    // above before it deactivates the window.
    closeing = true;
    video.Unsubscribe();
}

// Clears both layouts whatever the day, since day may have changed since the icons were placed.
void WindowDaylyReward::DestroyRewards()
{
    ClearIcons(rewardIconDay1To6.Get());
    for (const auto& h : rewardIconsDay7)
        ClearIcons(h.Get());
}

void WindowDaylyReward::Update()
{
    // Scaled by frame time, so the speed doesn't depend on the frame rate: 60 per second, or 1 per
    // frame at 60 frames a second.
    if (GameObject* r = rays.Get(); r != nullptr && r->ActiveSelf())
        r->GetTransform().SetLocalRotation(r->GetTransform().LocalRotation() + 60.0f * engine::Time::DeltaTime());
    // A video that ended: one chance only, the reward once watched.
    if (!closeing && claimed && !video.adInProgress && (video.rewardedVideoWatched || videoWasRunning))
        OnRewardedVideoClosed();
    // Stored after the check above, so the frame in which adInProgress drops from true to false
    // still sees the old value, and sees it just once.
    videoWasRunning = video.adInProgress;
    // Without a container player there is no fade to wait for, and the window goes at the next
    // update.
    if (closeing && (containerAnimation == nullptr || !containerAnimation->IsPlaying()))
        GetGameObject()->SetActive(false);
}
