/*
 * Flies the icons of a claimed present from their holders to the map's counters, advancing a
 * little on each Update. Set stores the day and rewards without starting anything, so it has to
 * run before the object is enabled: OnEnable resets the progress and Prepare builds the icons from
 * the stored values. Each icon then follows its own progress value and leaves a burst where it
 * lands. Once the last progress value reaches 1, the next Update switches the object off and tells
 * the map controller that the reward window is no longer active.
 */
#include "game/map/DaylyRewardFlyAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"
#include "game/map/MapController.h"
#include "game/map/MapRewardArt.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float ICON_SIZE = 110.0f;

// The centre of an object in the canvas units of its root canvas, from the lower-left corner.
Vec2 CanvasPoint(GameObject* object)
{
    if (object == nullptr)
        return {};
    auto* rect = object->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = engine::Canvas::RootOf(*object);
    if (rect == nullptr || canvas == nullptr)
        return {};
    const engine::Rect r = rect->ScreenRect();
    // Dividing by the canvas scale turns screen units into canvas units: a centre at x 600 under
    // scale 2 becomes 300. A scale of zero or less counts as 1, so the division stays valid.
    const float s = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    return {r.Center().x / s, r.Center().y / s};
}

GameObject* Flyer(GameObject* parent, int reward, Vec2 at)
{
    GameObject* icon = engine::GameObject::Create("RewardIcon", parent);
    icon->AddComponent<engine::RectTransform>()->Place({0, 0}, at, {ICON_SIZE, ICON_SIZE});
    auto* image = icon->AddComponent<engine::Image>(MapRewardArt::CallendarIcon(reward));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return icon;
}

} // namespace

void DaylyRewardFlyAnimation::Set(int dayValue, int reward1, int reward2, int reward3)
{
    day = dayValue;
    grantedReward = {reward1, reward2, reward3};
}

void DaylyRewardFlyAnimation::OnEnable()
{
    per = {0, 0, 0};
    arrived = 0;
    finished = false;
    Prepare();
}

void DaylyRewardFlyAnimation::Prepare()
{
    // Enabling the object again starts a new run, so icons left from an earlier one are destroyed
    // first.
    for (auto& o : rewardsObjects) {
        if (GameObject* g = o.Get())
            engine::Destroy(g);
        o = nullptr;
    }
    // The holders may have just been activated or moved; their layout has to be current before
    // CanvasPoint reads it.
    engine::Canvas::ForceUpdateCanvases();
    const size_t count = day < 7 ? 1 : 3;
    for (size_t i = 0; i < count; ++i) {
        GameObject* holder = day < 7 ? rewardIconDay1To6.Get() : rewardsIconsOr(i);
        rewardsStartPositions[i] = CanvasPoint(holder);
        rewardsObjects[i] = Flyer(GetGameObject(), grantedReward[i], rewardsStartPositions[i]);
    }
}

GameObject* DaylyRewardFlyAnimation::rewardsIconsOr(size_t i) const { return rewardIconsDay7[i].Get(); }

Vec2 DaylyRewardFlyAnimation::Target(int reward) const
{
    const bool portrait = engine::Screen::IsPortrait();
    const bool lives = reward == ToInt(DAYLY_REWARD_TYPE::UNLIMITED_LIVESx6h);
    GameObject* target = lives ? (portrait ? liveIconPortrait.Get() : liveIconLandscape.Get())
                               : (portrait ? coinIconPortrait.Get() : coinIconLandscape.Get());
    return CanvasPoint(target);
}

void DaylyRewardFlyAnimation::Update()
{
    if (finished) {
        GetGameObject()->SetActive(false);
        if (MapController* map = MapController::instance)
            map->SetRewardWindowActive(false);
        return;
    }
    const float step = STEP;
    per[0] = Library::UpdatePer(per[0], 1.0f, step);
    // A flight starts only after the one before it has passed 0.15, which staggers them. On days 1
    // to 6 the later two values advance as well but move nothing.
    if (per[0] > 0.15f)
        per[1] = Library::UpdatePer(per[1], 1.0f, step);
    if (per[1] > 0.15f)
        per[2] = Library::UpdatePer(per[2], 1.0f, step);
    const size_t count = day < 7 ? 1 : 3;
    for (size_t i = 0; i < count; ++i) {
        // Day 7's third reward leaves first.
        const float p = day < 7 ? per[0] : per[2 - i];
        GameObject* icon = rewardsObjects[i].Get();
        if (icon == nullptr || !icon->ActiveSelf())
            continue;
        const Vec2 start = rewardsStartPositions[i];
        // The target is looked up on each pass, so a screen rotation in mid-flight redirects the
        // icon to the counter of the new layout.
        const Vec2 end = Target(grantedReward[i]);
        // The sine is 0 at both ends and 1 halfway, so the lift below peaks at 160 units without
        // shifting the start or the landing point.
        const float arc = std::sin(std::numbers::pi_v<float> * p);
        // Upward arc in canvas units (the scene's -5 world units below becomes a lift on screen).
        const Vec2 at{start.x + (end.x - start.x) * p, start.y + (end.y - start.y) * p + 160.0f * arc};
        icon->GetComponent<engine::RectTransform>()->anchoredPosition = at;
        // The scale goes from 1 at the start to 1.2 halfway (1 - 0.4 + 0.6) and down to 0.2 on
        // arrival.
        const float s = 1.0f - 0.8f * p + 0.6f * arc;
        icon->GetTransform().SetLocalScale({s, s, 1});
        // Hiding the icon makes the ActiveSelf check above skip it from now on, so each arrival is
        // counted and sparked once.
        if (p >= 1.0f) {
            icon->SetActive(false);
            ++arrived;
            ChargeEffect(end);
        }
    }
    const float last = day < 7 ? per[0] : per[2];
    finished = last >= 1.0f;
}

void DaylyRewardFlyAnimation::ChargeEffect(Vec2 endPosition)
{
    GameObject* spark = engine::GameObject::Create("ChargeEffect", GetGameObject());
    spark->AddComponent<engine::RectTransform>()->Place({0, 0}, endPosition, {ICON_SIZE * 1.2f, ICON_SIZE * 1.2f});
    spark->AddComponent<engine::Image>(WindowArt::SPARK)->raycastTarget = false;
    if (!engine::Screen::IsPortrait())
        spark->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    engine::Destroy(spark, 1.0f);
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySound(sound->mapStarFinish, false);
}
