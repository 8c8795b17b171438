/*
 * Runs a gate through its live, opening and hidden states. PrepareGate picks the state from the
 * profile's animals and the level's stats, Update then advances the opening or handles taps and
 * holds, and Hide ends it. The state is kept in plain fields and not in the view, so the gate can
 * be released and rebuilt at any time, even halfway through its opening.
 */
#include "game/map/MapLock.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/windows/level/NoticeWindows.h"

namespace {

constexpr float WIDTH = 0.17f;
constexpr float HEIGHT = 0.13f;

} // namespace

int MapLock::Missing() const
{
    int have = static_cast<int>(ProfileManager::instance().profile.animals.size());
    // With 5 required, 3 animals give 2 missing and 7 animals give 0.
    return std::max(0, requiredAnimals - have);
}

void MapLock::PrepareGate()
{
    const Profile& profile = ProfileManager::instance().profile;
    const LevelStats* stats = levelNumber >= 0 && static_cast<size_t>(levelNumber) < profile.levelStats.size()
                                  ? &profile.levelStats[static_cast<size_t>(levelNumber)]
                                  : nullptr;
    // A level beyond the end of levelStats counts as untouched, the same as one with no attempts
    // and no pass.
    bool untouched = stats == nullptr || (stats->attempts == 0 && !stats->passed);
    int have = static_cast<int>(profile.animals.size());
    if (untouched && have < requiredAnimals) {
        enabled = true; // live
    } else if (untouched && startAnimation) {
        // Taps stop as soon as the opening starts: Update returns early, and the rebuild below
        // adds no tap area.
        enabled = false;
        opening = true;
        openElapsed = 0;
        if (engine::GameObject* b = body.Get()) {
            if (auto* player = b->GetComponent<engine::AnimationPlayer>()) {
                player->Play(OPEN_CLIP);
            }
        }
    } else {
        // Reached by a level already tried or passed, and by a gate with enough photographs that
        // was not marked to open: it goes without the clip.
        enabled = false;
        Hide();
    }
    // The tap area and the count are fixed when the view is built, so a view made before this
    // decision is rebuilt to match it. After Hide there is no view and this is skipped.
    if (HasView()) {
        ReleaseView();
        BuildView();
    }
}

void MapLock::Hide()
{
    // Nothing in this class clears the flag again, so later BuildView calls return at once.
    hidden = true;
    opening = false;
    ReleaseView();
}

void MapLock::BuildView()
{
    if (HasView() || hidden) {
        return;
    }
    MapArt::Register();
    engine::GameObject* root = engine::GameObject::Create("View", GetGameObject());
    view = root;
    engine::GameObject* gate = engine::GameObject::Create("Gate", root);
    body = gate;
    auto* wood = gate->AddComponent<engine::SpriteRenderer>(MapArt::GATE);
    wood->size = {WIDTH, HEIGHT};
    engine::GameObject* badge = engine::GameObject::Create("Badge", gate);
    badge->GetTransform().SetLocalPosition({0, HEIGHT * 0.52f, -0.01f});
    badge->AddComponent<engine::SpriteRenderer>("badge")->size = {0.1f, 0.05f};
    engine::GameObject* camera = engine::GameObject::Create("Camera", badge);
    camera->GetTransform().SetLocalPosition({-0.024f, 0, -0.01f});
    camera->AddComponent<engine::SpriteRenderer>(MapArt::EmojiSprite("\xF0\x9F\x93\xB7"))->size = {0.036f, 0.036f};
    engine::GameObject* count = engine::GameObject::Create("CountText", badge);
    count->GetTransform().SetLocalPosition({0.018f, 0, -0.01f});
    auto* label = count->AddComponent<engine::TextLabel>(std::to_string(Missing()));
    label->fontSize = 0.032f;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineWidth = 0.16f;
    auto* player = gate->AddComponent<engine::AnimationPlayer>();
    player->playOnEnable = false;
    // The gate swings up and away.
    player->AddClip(engine::anim::AnimationClip(OPEN_CLIP)
                        .Scale("", {{0, 1.0f}, {0.25f, 1.15f}, {OPEN_SECONDS, 1.6f}})
                        .Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.3f, 1}, {OPEN_SECONDS, 0}})
                        .Curve("Badge", engine::anim::Property::ALPHA, {{0, 1}, {0.2f, 0}}));
    // A view built during the opening joins the clip where the clock stands: with openElapsed at
    // 0.4 it starts 0.4 s in, not from the beginning.
    if (opening) {
        player->Play(OPEN_CLIP);
        player->SetTime(OPEN_CLIP, openElapsed);
    }
    if (enabled) {
        // The tap area sits on the gate's own object, outside the "View" child, so destroying the
        // view alone would leave it behind.
        auto* area = GetGameObject()->AddComponent<engine::CircleCollider2D>();
        area->radius = WIDTH * 0.5f;
        collider = area;
    }
}

void MapLock::ReleaseView()
{
    DestroyView(view, collider);
    body = nullptr;
    // The pointer state belongs to the tap area just destroyed, so it is reset with it.
    tap.Reset();
}

void MapLock::OnPointerEnter(const engine::PointerEvent& /*event*/) { tap.over = true; }
void MapLock::OnPointerExit(const engine::PointerEvent& /*event*/) { tap.over = false; }

void MapLock::Update()
{
    // The opening keeps its own time, so it ends the same whether or not the gate is on screen.
    if (opening) {
        // The clock waits until the fader has cleared, so the opening is not spent behind a
        // covered screen.
        if (Fader* fader = Fader::instance; fader == nullptr || fader->FadedOut()) {
            openElapsed += engine::Time::DeltaTime();
        }
        if (openElapsed >= OPEN_SECONDS) {
            Hide();
        }
        return;
    }
    if (!enabled || !HasView()) {
        return;
    }
    MapController* map = MapController::instance;
    bool busy = map == nullptr || map->AnyWindowActive();
    // Step stands first in the condition so that it runs on each live frame, even with no window
    // to open. A missing map counts as busy.
    if (tap.Step(busy) && map != nullptr && NotEnoughPhotosWindow != nullptr) {
        NotEnoughPhotosWindow->count = Missing();
        NotEnoughPhotosWindow->Open();
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(sound->uiButton);
        }
    }
    if (tap.hold && map != nullptr) {
        map->scrollLock = true;
    }
    float next = MapHoldStep(per, tap.hold);
    if (next != per) {
        per = next;
        if (engine::GameObject* b = body.Get()) {
            // A hold swells the gate: per 0.5 gives scale 1.15, per 1 gives 1.3.
            float s = 1.0f + 0.3f * per;
            b->GetTransform().SetLocalScale({s, s, 1});
        }
    }
}
