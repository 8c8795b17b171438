/*
 * Runs a map chest from the tap to its disappearance. Update feeds the tap state and, on a tap of
 * an enabled chest, calls Open, which records the chest id, grants the rewards, saves, hands over
 * to the pop-up and starts the closing timer. When that timer runs out the chest hides itself and
 * drops its view. The view may come and go while the state stays in the component, so the view's
 * objects are held through refs that can be empty.
 */
#include "game/map/Chest.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/ChestPopup.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/RewardArt.h"
#include "game/windows/level/NoticeWindows.h"

namespace {

constexpr float SIZE = 0.085f;

} // namespace

void Chest::GrantRewards(const std::vector<ChestRewardItem>& rewards)
{
    Profile& profile = ProfileManager::instance().profile;
    DatabaseManager& db = DatabaseManager::instance();
    for (const ChestRewardItem& item : rewards) {
        // Types 1 to 5 go to powerups slots 0 to 4, so type 3 adds one to powerups[2]; the item's
        // count is not used.
        if (item.type >= 1 && item.type <= 5) {
            size_t i = static_cast<size_t>(item.type - 1);
            // The profile's list may be shorter than the slot needed, so it is filled up with
            // zeros before the increment.
            if (profile.powerups.size() <= i) {
                profile.powerups.resize(i + 1, 0);
            }
            profile.powerups[i] += 1;
            // The event is found by offset, POWERUP1 + 2 for type 3, so the five powerup values of
            // TQD must stay consecutive and in this order.
            db.DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + item.type - 1), 1);
        } else if (item.type == 6 || item.type == 7 || item.type == 9) {
            // Type 8 is coins, so the booster types are not consecutive: 6, 7 and 9 map to slots
            // 0, 1 and 2.
            size_t i = item.type == 6 ? 0 : item.type == 7 ? 1 : 2;
            if (profile.boosters.size() <= i) {
                profile.boosters.resize(i + 1, 0);
            }
            profile.boosters[i] += 1;
            db.DeltaEvent(i == 0 ? TQD::BOOSTER1 : i == 1 ? TQD::BOOSTER2 : TQD::BOOSTER3, 1);
        } else if (item.type == 8) {
            profile.coins += item.count;
            AnalyticsManager::LogClaimChestGold(item.count);
            db.DeltaEvent(TQD::COINS, item.count);
        }
        // Any other type grants nothing.
    }
}

void Chest::Prepare()
{
    tapHint = enabled && !hidden;
    // The hint object is made only in BuildView, so an existing view is rebuilt to gain or lose
    // it. Without a view the flag waits for the next build.
    if (HasView()) {
        ReleaseView();
        BuildView();
    }
}

void Chest::SetHidden(bool value)
{
    // Only hiding touches the view. Showing again just clears the flag, and a later BuildView has
    // to make the objects.
    hidden = value;
    if (hidden) {
        ReleaseView();
    }
}

void Chest::BuildView()
{
    if (HasView() || hidden) {
        return;
    }
    RewardArt::Register();
    engine::GameObject* root = engine::GameObject::Create("View", GetGameObject());
    view = root;
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", root);
    shadow->GetTransform().SetLocalPosition({0, -SIZE * 0.4f, 0.02f});
    shadow->AddComponent<engine::SpriteRenderer>(MapArt::PIN_SHADOW)->size = {SIZE * 1.1f, SIZE * 0.35f};
    engine::GameObject* chest = engine::GameObject::Create("Chest", root);
    body = chest;
    chest->AddComponent<engine::SpriteRenderer>(RewardArt::CHEST)->size = {SIZE, SIZE};
    auto* player = chest->AddComponent<engine::AnimationPlayer>();
    player->playOnEnable = false;
    // Swells to 1.3 at 0.15 s, then shrinks to nothing, with the fade starting at 0.3 s. Update's
    // timer uses the same OPEN_SECONDS, so the view goes when the clip is over.
    player->AddClip(engine::anim::AnimationClip(OPEN_CLIP)
                        .Scale("", {{0, 1}, {0.15f, 1.3f}, {OPEN_SECONDS, 0}})
                        .Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.3f, 1}, {OPEN_SECONDS, 0}}));
    if (tapHint) {
        engine::GameObject* hint = engine::GameObject::Create("TapToOpenInfo", root);
        hint->GetTransform().SetLocalPosition({0, SIZE * 0.78f, -0.02f});
        auto* label = hint->AddComponent<engine::TextLabel>("\xF0\x9F\x91\x86");
        label->fontSize = SIZE * 0.5f;
        auto* bob = hint->AddComponent<engine::AnimationPlayer>();
        engine::anim::AnimationClip clip("tapHint", true);
        clip.Scale("", {{0, 1}, {0.4f, 1.15f}, {0.8f, 1}});
        bob->AddClip(clip);
        bob->SetDefaultClip("tapHint");
    }
    // The collider sits on the chest's own object, outside the view, so ReleaseView has to hand it
    // to DestroyView separately.
    auto* area = GetGameObject()->AddComponent<engine::CircleCollider2D>();
    area->radius = SIZE * 0.6f;
    collider = area;
}

void Chest::ReleaseView()
{
    DestroyView(view, collider);
    body = nullptr;
    tap.Reset();
}

void Chest::OnPointerEnter(const engine::PointerEvent& /*event*/) { tap.over = true; }
void Chest::OnPointerExit(const engine::PointerEvent& /*event*/) { tap.over = false; }

void Chest::Open()
{
    Profile& profile = ProfileManager::instance().profile;
    // The id goes in before the single Save below, so the opened mark and the rewards are stored
    // together.
    profile.mapChests.push_back(id);
    GrantRewards(rewards);
    ProfileManager::instance().Save();
    if (chestPopup != nullptr) {
        chestPopup->PrepareForChest(rewards, id);
        chestPopup->GetGameObject()->SetActive(true);
    }
    if (engine::GameObject* b = body.Get()) {
        if (auto* player = b->GetComponent<engine::AnimationPlayer>()) {
            player->Play(OPEN_CLIP);
        }
    }
    // From here Update returns before the tap handling until the chest is hidden, so a second tap
    // cannot grant the rewards again.
    closeing = true;
    closeElapsed = 0;
}

void Chest::Update()
{
    if (hidden) {
        return;
    }
    // The opening keeps its own time; the clip plays along while the chest is on screen.
    if (closeing) {
        closeElapsed += engine::Time::DeltaTime();
        if (closeElapsed >= OPEN_SECONDS) {
            closeing = false;
            SetHidden(true);
        }
        return;
    }
    if (!HasView()) {
        return;
    }
    MapController* map = MapController::instance;
    // A missing map counts as busy, just like an open window.
    bool busy = map == nullptr || map->AnyWindowActive(false);
    if (tap.Step(busy)) {
        if (enabled) {
            Open();
            return;
        }
        if (unavailableChestInfoWindow != nullptr) {
            unavailableChestInfoWindow->Open();
        }
    }
    if (tap.hold && map != nullptr) {
        map->scrollLock = true;
    }
    // The held chest grows with per, up to 1.2 times its size at per 1. Only the body is scaled;
    // the shadow and the hint keep theirs.
    float next = MapHoldStep(per, tap.hold);
    if (next != per) {
        per = next;
        if (engine::GameObject* b = body.Get()) {
            float s = 1.0f + 0.2f * per;
            b->GetTransform().SetLocalScale({s, s, 1});
        }
    }
}
