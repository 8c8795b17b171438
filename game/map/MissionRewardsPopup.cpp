/*
 * Plays one threshold's rewards as a two-part animation and changes no balance itself. Prepare
 * picks the present and filters the list, enabling the root starts the ShowSequence routine, and
 * that routine creates one MissionReward icon per reward, which then moves itself in its own
 * Update. The pop-up's Update polls those icons: it waits for the routine and the last pop-out
 * before it offers the claim button, and after Hide it waits until the icons have switched
 * themselves off. The animate and closeing flags keep these stages apart, and rewardsObjRefs links
 * the pop-up to its icons.
 */
#include "game/map/MissionRewardsPopup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Library.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/level/GameController.h"
#include "game/map/MapController.h"
#include "game/map/MapRewardArt.h"
#include "game/map/MissionsTexts.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// One scene unit of the pop-up's layout in canvas units.
constexpr float UNIT = 80.0f;

engine::RectTransform* RectOf(GameObject* o) { return o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr; }

} // namespace

// ---- MissionReward ----

void MissionReward::Prepare(Vec2 end, const MissionsManager::Reward& reward, float scale)
{
    // The reward scale goes on the inner container because Update overwrites the outer object's
    // scale during both flights.
    if (GameObject* container = GetGameObject()->FindChild("Container"))
        container->GetTransform().SetLocalScale({scale, scale, 1});
    rewardType = reward.first;
    // The pop-out starts wherever the object stands now, so its RectTransform must be added and
    // placed before this call.
    startPosition = RectOf(GetGameObject())->anchoredPosition;
    endPosition = end;
    GetTransform().SetLocalScale({0, 0, 1});
    per = {0, 0, 0};
    flying = true;
    step = 0;
}

// Starts the second flight from the icon's current position. It relies on Prepare having zeroed
// per[1] and per[2], so one Prepare serves one hide flight.
void MissionReward::PlayHideAnimation(int delayMs)
{
    step = 1;
    flying = true;
    startPosition2 = RectOf(GetGameObject())->anchoredPosition;
    delay = delayMs;
}

// per[0] drives the pop-out, per[2] the wait before leaving and per[1] the flight to the counter;
// step chooses between the first and the other two. When a flight ends, flying goes false and
// later calls return at once.
void MissionReward::Update()
{
    engine::RectTransform* rect = RectOf(GetGameObject());
    if (!flying || rect == nullptr)
        return;
    if (step == 0) {
        per[0] = Library::UpdatePer(per[0], 1.0f, 0.033333335f);
        const float arc = std::sin(per[0] * std::numbers::pi_v<float>);
        // A straight line plus half a sine wave: at per[0] = 0.5 the icon is 160 units off the
        // line, while at 0 and 1 the sine adds practically nothing, so both ends are met.
        rect->anchoredPosition = {startPosition.x + (endPosition.x - startPosition.x) * per[0],
                                  startPosition.y + (endPosition.y - startPosition.y) * per[0] + 2 * UNIT * arc};
        GetTransform().SetLocalScale({per[0], per[0], 1});
        if (per[0] >= 1.0f)
            flying = false;
        return;
    }
    if (per[2] < 1.0f) {
        // The delay becomes a number of frames at 60 a second: 250 ms is 15 frames, so the step
        // passed is 1/15. A zero delay avoids the division and lets the flight begin in this same
        // call.
        const float frames = static_cast<float>(delay) / 1000.0f * 60.0f;
        per[2] = frames > 0 ? Library::UpdatePer(per[2], 2.0f, 1.0f / frames) : 1.0f;
        if (per[2] < 1.0f)
            return;
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, 0.02f);
    // Looked up again on each call, so the flight still ends on the counter if that moves on the
    // way.
    const Vec2 target = Target();
    const float arc = std::sin(per[1] * std::numbers::pi_v<float>);
    rect->anchoredPosition = {startPosition2.x + (target.x - startPosition2.x) * per[1],
                              startPosition2.y + (target.y - startPosition2.y) * per[1] - 5 * UNIT * 0.2f * arc};
    // The icon swells, then shrinks: 1 at the start, 1.2 halfway (1 - 0.4 + 0.6) and 0.2 on
    // arrival.
    const float s = 1.0f - 0.8f * per[1] + 0.6f * arc;
    GetTransform().SetLocalScale({s, s, 1});
    if (per[1] >= 1.0f) {
        flying = false;
        ChargeEffect();
    }
}

// A level takes precedence: while a GameController exists the map is not consulted. On the map,
// the icon for the current orientation counts only if it is active in the hierarchy; otherwise the
// caller gets nothing and must choose its own end point.
std::optional<Vec2> MissionReward::CounterOnScreen(MISSION_REWARD_TYPE type)
{
    const bool lives = type == MISSION_REWARD_TYPE::UNLIMITED_LIVES;
    if (const GameController* level = GameController::instance)
        return lives ? level->LivesIconScreenPosition() : level->CoinsIconScreenPosition();
    if (const MapController* map = MapController::instance) {
        const bool landscape = map->GuiMode() == GUI_MODE::LANDSCAPE_NARROW;
        GameObject* icon = nullptr;
        if (lives) {
            GameObject* panel = (landscape ? map->livesPanelLandscape : map->livesPanelPortrait).Get();
            icon = panel != nullptr ? panel->FindChild("Heart") : nullptr;
        } else {
            icon = (landscape ? map->coinIconLandscape : map->coinIconPortrait).Get();
        }
        const engine::RectTransform* rect = icon != nullptr && icon->ActiveInHierarchy() ? RectOf(icon) : nullptr;
        if (rect != nullptr)
            return rect->ScreenRect().Center();
    }
    return std::nullopt;
}

Vec2 MissionReward::Target() const
{
    GameObject* parent = GetGameObject()->Parent();
    const engine::RectTransform* parentRect = RectOf(parent);
    const engine::Rect area = parentRect != nullptr ? parentRect->LocalRect() : engine::Rect{-270, -480, 540, 960};
    // The icon is anchored at its parent's centre, so its anchored position is a point of the
    // parent's space less that centre.
    if (const std::optional<Vec2> screen = CounterOnScreen(rewardType); screen && parent != nullptr) {
        const engine::Vec3 local = parent->GetTransform().InverseTransformPoint({screen->x, screen->y, 0});
        return {local.x - area.Center().x, local.y - area.Center().y};
    }
    // No counter on screen: the corner where it would stand (lives left, coins right).
    const bool lives = rewardType == MISSION_REWARD_TYPE::UNLIMITED_LIVES;
    // In a 540 by 960 parent this is 189 units to the side and 432 along y from the centre.
    return {lives ? -area.width * 0.35f : area.width * 0.35f, area.height * 0.45f};
}

void MissionReward::ChargeEffect()
{
    // Switching the object off is also the signal the pop-up's Update waits for before it closes.
    // The spark therefore hangs under the parent, since a child of this object would be hidden
    // with it.
    GetGameObject()->SetActive(false);
    GameObject* parent = GetGameObject()->Parent();
    if (parent != nullptr) {
        GameObject* spark = engine::GameObject::Create("ChargeEffect", parent);
        spark->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, RectOf(GetGameObject())->anchoredPosition,
                                                            {UNIT, UNIT});
        spark->AddComponent<engine::Image>(WindowArt::SPARK)->raycastTarget = false;
        engine::Destroy(spark, 1.0f);
    }
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySound(sound->mapStarFinish, false);
}

// ---- MissionRewardsPopup ----

MissionRewardsPopup* MissionRewardsPopup::Build(GameObject* canvas)
{
    MapRewardArt::Register();
    GameObject* root = WindowParts::Box(canvas, "MissionRewardsPopup", {0, 0}, {1, 1});
    // Kept inactive while the parts are added, because OnEnable starts the show and needs them in
    // place.
    root->SetActive(false);
    auto* p = root->AddComponent<MissionRewardsPopup>();
    GameObject* blocker = WindowParts::Box(root, "RaycastBlocker", {0, 0}, {1, 1});
    blocker->AddComponent<engine::Image>()->color = engine::Color(0.04f, 0.02f, 0.1f, 0.7f);
    blocker->AddComponent<engine::Button>();
    p->raycastBlocker = blocker;
    GameObject* content = WindowParts::Box(root, "Content", {0, 0}, {1, 1});
    p->content = content;
    WindowParts::Picture(content, "Background", MapRewardArt::GLOW, {0.1f, 0.3f}, {0.9f, 0.78f})->preserveAspect = true;
    GameObject* presentsBox = WindowParts::Box(content, "PresentContainer", {0.3f, 0.42f}, {0.7f, 0.66f});
    // Pictures 1, 4 and 7 serve thresholds 0, 1 and 2. They are stacked in the same spot, and
    // Prepare shows the one that matches.
    for (size_t i = 0; i < 3; ++i) {
        p->presents[i] = WindowParts::Picture(presentsBox, "Present" + std::to_string(i + 1),
                                              MapRewardArt::Present(static_cast<int>(i) * 3 + 1), {0, 0}, {1, 1})
                             ->GetGameObject();
        p->presents[i]->GetComponent<engine::Image>()->preserveAspect = true;
    }
    p->presentContainer = presentsBox;
    p->claimButton = WindowParts::TextButton(content, "Claim", WindowArt::BUTTON_GREEN, WindowParts::Text("Claim"),
                                             {0.3f, 0.18f}, {0.7f, 0.26f}, [p] { p->Hide(); })
                         ->GetGameObject();
    return p;
}

// Takes the threshold's zero-based index. Call it before enabling the root: ShowSequence reads the
// list, the spacing and the scale while it runs.
void MissionRewardsPopup::Prepare(int number, const std::vector<MissionsManager::Reward>& list)
{
    presentNumber = number;
    for (size_t i = 0; i < 3; ++i)
        WindowParts::Show(presents[i].Get(), static_cast<int>(i) == number);
    rewards.clear();
    for (const MissionsManager::Reward& r : list)
        if (ToInt(r.first) >= 1 && ToInt(r.first) <= 10)
            rewards.push_back(r); // anything else is not a reward and shows nothing
    // Counted after the filter. Five rewards at 1.8 put the outer centres 576 units apart; six at
    // 1.6 need 640, where 1.8 would need 720.
    const bool many = rewards.size() > 5;
    space = many ? 1.6f : 1.8f;
    rewardScale = many ? 1.05f : 1.2f;
}

// Resets the state of the previous show, including its leftover icons, so the same pop-up can
// serve one threshold after another.
void MissionRewardsPopup::OnEnable()
{
    animate = true;
    closeing = false;
    sequenceDone = false;
    WindowParts::Show(raycastBlocker.Get(), true);
    WindowParts::Show(presentContainer.Get(), false);
    WindowParts::Show(claimButton.Get(), false);
    for (auto& r : rewardsObjRefs)
        if (GameObject* o = r.Get())
            engine::Destroy(o);
    rewardsObjRefs.clear();
    // Forgetting the last size makes FitSize apply the scale again even if the screen has not
    // changed.
    lastScreenSize = {};
    FitSize();
    StartRoutine(ShowSequence());
    if (SoundManager* sound = SoundManager::instance) {
        if (ProfileManager::instance().profile.soundEnabled)
            sound->MuteActMusicForSeconds(3.5);
        sound->PlaySound(sound->reward, true);
    }
}

engine::Routine MissionRewardsPopup::ShowSequence()
{
    co_await engine::WaitSeconds(0.25f);
    WindowParts::Show(presentContainer.Get(), true);
    co_await engine::WaitSeconds(0.75f);
    const float n = static_cast<float>(rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
        GameObject* o = engine::GameObject::Create("MissionReward", content.Get());
        o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {UNIT, UNIT});
        GameObject* container = WindowParts::Box(o, "Container", {0, 0}, {1, 1});
        WindowParts::Picture(container, "Sprite", MapRewardArt::RewardPicture(ToInt(rewards[i].first)), {0, 0.2f},
                             {1, 1})
            ->preserveAspect = true;
        auto* text = WindowParts::Label(container, "Text", MissionsTexts::RewardLabel(rewards[i].first, rewards[i].second),
                                        WindowParts::TEXT_SIZE, {-0.2f, -0.15f}, {1.2f, 0.3f}, engine::Color::White());
        text->bold = true;
        text->outlineWidth = 0.12f;
        auto* reward = o->AddComponent<MissionReward>();
        // Centres the row: three rewards at spacing 1.8 land at x = -144, 0 and 144, all at y =
        // -80.
        reward->Prepare({space * UNIT * (static_cast<float>(i) - (n - 1) / 2), -UNIT}, rewards[i], rewardScale);
        rewardsObjRefs.emplace_back(o);
        // The waits shrink from 0.25 to 0.05 seconds over the first five icons. From index 5 on
        // the formula would give zero or less, so the sixth and later icons are created together.
        if (i < 5)
            co_await engine::WaitSeconds(0.25f - 0.05f * static_cast<float>(i));
    }
    sequenceDone = true;
}

void MissionRewardsPopup::FitSize()
{
    const Vec2 size{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (size.x == lastScreenSize.x && size.y == lastScreenSize.y)
        return;
    lastScreenSize = size;
    // A 540 by 960 screen gives 0.5625, so the present is scaled by 0.9; a landscape screen gives
    // 1.6.
    const float s = FitScale(size.x, size.y);
    if (GameObject* c = presentContainer.Get())
        c->GetTransform().SetLocalScale({s * 1.6f, s * 1.6f, 1});
}

void MissionRewardsPopup::Update()
{
    FitSize();
    auto anyShowing = [this] {
        return std::any_of(rewardsObjRefs.begin(), rewardsObjRefs.end(), [](const engine::Ref<GameObject>& r) {
            const MissionReward* m = r.Get() != nullptr ? r->GetComponent<MissionReward>() : nullptr;
            return m != nullptr && m->IsShowAnimationPlaying();
        });
    };
    if (animate) {
        // Both tests are needed: between two icons none may be moving although more are to come,
        // and when the routine ends the last icon is still popping out.
        if (sequenceDone && !anyShowing()) {
            animate = false;
            WindowParts::Show(claimButton.Get(), true);
        }
        return;
    }
    if (closeing) {
        closeTimer += engine::Time::DeltaTime();
        // An empty list counts as all gone, so the 0.3 second minimum is what holds the pop-up
        // open in that case.
        const bool allGone = std::all_of(rewardsObjRefs.begin(), rewardsObjRefs.end(),
                                         [](const engine::Ref<GameObject>& r) { return r.Get() == nullptr || !r->ActiveSelf(); });
        if (allGone && closeTimer > 0.3f) {
            WindowParts::Show(raycastBlocker.Get(), false);
            // closeing stays true here because IsClosed needs it; the next OnEnable clears it.
            GetGameObject()->SetActive(false);
        }
        return;
    }
    if (engine::Input::GetPointerUp())
        Hide();
}

// Reached from the claim button and from a tap anywhere, so one tap may call it twice; the guard
// makes the second call do nothing. It also ignores calls while rewards are still popping out.
void MissionRewardsPopup::Hide()
{
    if (closeing || animate)
        return;
    closeing = true;
    closeTimer = 0;
    WindowParts::Show(presentContainer.Get(), false);
    WindowParts::Show(claimButton.Get(), false);
    const int n = static_cast<int>(rewardsObjRefs.size());
    // The last icon leaves first: with three rewards the delays are 250, 125 and 0 ms.
    for (int i = 0; i < n; ++i)
        if (GameObject* o = rewardsObjRefs[static_cast<size_t>(i)].Get())
            if (auto* r = o->GetComponent<MissionReward>())
                r->PlayHideAnimation((n - 1 - i) * 125);
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySound(sound->uiButton, false);
}
