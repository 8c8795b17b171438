/*
 * Drives one pin of the map: what it shows, how it answers a press, and the newly earned stars
 * that appear one after another. Prepare turns the level's state into look, a record of which
 * parts are visible; BuildView creates the objects from it and ReleaseView takes them away. The
 * view can come and go while look and per stay on the component. A change to look shows only once
 * the view is rebuilt, which RefreshView does if there is one. Update passes taps to the
 * MapController and scales the pin while it is held.
 */
#include "game/map/MapLevel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Enumerations.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/map/MapLayout.h"
#include "game/map/MapLevelNumber.h"

namespace {

constexpr float DISC = MapLayout::PIN_RADIUS * 2.0f;
// Local offsets of the three stars over the disc.
constexpr std::array<engine::Vec2, 3> STAR_OFFSETS{{{-0.042f, 0.05f}, {0.0f, 0.064f}, {0.042f, 0.05f}}};

engine::GameObject* Sprite(const char* name, engine::GameObject* parent, const std::string& sprite, engine::Vec2 size,
                           engine::Vec3 at = {})
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = size;
    return o;
}

} // namespace

// Has to run after number, passed, locked and the star fields are set, since look is derived from
// them here. passed is tested first, so it wins over locked, and a passed powerup or monster level
// shows its plain number.
void MapLevel::Prepare()
{
    look = Look{};
    powerup = -1;
    showPowerupWindow = false;
    monster = 0;
    for (size_t i = 0; i < Constans::powerupAvailableOnLevel.size(); ++i) {
        if (number == Constans::powerupAvailableOnLevel[i]) {
            powerup = static_cast<int>(i);
        }
    }
    if (auto it = Constans::levelsWithMonster.find(number); it != Constans::levelsWithMonster.end()) {
        monster = ToInt(it->second);
    }
    // On a pin not yet passed, a powerup or monster picture takes the place of both the plain disc
    // and the number.
    const bool special = powerup >= 0 || monster != 0;
    if (passed) {
        look.passedSprite = true;
        look.number = true;
        look.tapArea = true;
    } else if (locked) {
        look.powerupSprite = powerup;
        look.monsterSprite = monster;
        if (special) {
            look.lockedSprite = false;
            look.number = false;
        } else {
            look.lockedSprite = true;
            look.number = true;
        }
        look.tapArea = false;
        // A locked pin takes no taps unless it has a powerup; Update then calls
        // LevelPressedShowPowerup for it instead of LevelPressed.
        if (powerup >= 0) {
            look.specialParticles = true;
            look.tapArea = true;
            showPowerupWindow = true;
        }
    } else {
        look.tapArea = true;
        look.powerupSprite = powerup;
        look.monsterSprite = monster;
        look.availableSprite = !special;
        look.number = !special;
        look.specialParticles = powerup >= 0;
    }
    if (newStarsErned) {
        for (int k = 1; k <= STARS; ++k) {
            // Only the stars held before are lit at once. With starsOld = 1 and stars = 3, star 1
            // is lit here, star 2 after FIRST_STAR_DELAY_MS and star 3 NEXT_STAR_DELAY_MS after
            // that.
            look.star[static_cast<size_t>(k - 1)] = k <= starsOld;
        }
        int delay = FIRST_STAR_DELAY_MS;
        for (int k = starsOld + 1; k <= stars && k <= STARS; ++k) {
            // A negative starsOld starts the count below 1, where star - 1 would index before the
            // array.
            if (k < 1) {
                continue;
            }
            StartRoutine(StartStarAnimation(k, delay));
            delay += NEXT_STAR_DELAY_MS;
        }
    } else {
        for (int k = 1; k <= STARS; ++k) {
            look.star[static_cast<size_t>(k - 1)] = stars >= k;
        }
    }
    look.polaroid = showPolaroid;
    // Cleared before the refresh, because the rebuilt view takes its scale from per.
    per = dPer = 0;
    RefreshView();
}

// Runs once for each new star, with several waiting side by side. The star is written to look
// before the refresh, so a pin without a view at that moment shows it when its view is next built.
// runningStars goes up on entry and down at the end, counting the routines still in progress.
engine::Routine MapLevel::StartStarAnimation(int star, int delayMs)
{
    ++runningStars;
    co_await engine::WaitSeconds(static_cast<float>(delayMs) / 1000.0f);
    look.star[static_cast<size_t>(star - 1)] = true;
    RefreshView();
    co_await engine::WaitSeconds(0.1f);
    // Looked up after the waits, not before them, since the instance may have changed meanwhile.
    if (MapController* map = MapController::instance) {
        map->MakeTokenCharger(StarPosition(star));
    }
    --runningStars;
}

engine::Vec3 MapLevel::GetPosition() const { return GetTransform().Position(); }

engine::Vec3 MapLevel::StarPosition(int star) const
{
    // Clamped so that a number outside 1 to STARS gives the nearest star's place instead of
    // reading outside the array. The pin's own transform is used, so this works without a view and
    // ignores the hold scale.
    engine::Vec2 o = STAR_OFFSETS[static_cast<size_t>(std::clamp(star, 1, STARS) - 1)];
    return GetTransform().TransformPoint({o.x, o.y, 0});
}

void MapLevel::RefreshView()
{
    // The release has to come first, because BuildView returns at once while a view exists.
    if (HasView()) {
        ReleaseView();
        BuildView();
    }
}

// All the visible parts hang under SpriteContainer, so ApplyScale can swell the pin through one
// transform. Local z sets the depth: the shadow at 0.02 lies at the back, and number, stars,
// polaroid and sparkles come forward in steps to -0.05.
void MapLevel::BuildView()
{
    if (HasView()) {
        return;
    }
    MapArt::Register();
    engine::GameObject* root = engine::GameObject::Create("View", GetGameObject());
    view = root;
    engine::GameObject* container = engine::GameObject::Create("SpriteContainer", root);
    spriteContainer = container;
    Sprite("Shadow", container, MapArt::PIN_SHADOW, {DISC * 1.1f, DISC * 0.45f}, {0, -DISC * 0.42f, 0.02f});
    if (look.passedSprite) {
        Sprite("Passed", container, MapArt::PIN_PASSED, {DISC, DISC});
    }
    if (look.availableSprite) {
        Sprite("Available", container, MapArt::PIN_OPEN, {DISC, DISC});
    }
    if (look.lockedSprite) {
        Sprite("Locked", container, MapArt::PIN_LOCKED, {DISC, DISC});
    }
    if (look.powerupSprite >= 0) {
        Sprite("PowerupDisc", container, MapArt::PIN_SPECIAL, {DISC * 1.1f, DISC * 1.1f});
        Sprite("Powerup", container, MapArt::PowerupSprite(look.powerupSprite), {DISC * 0.7f, DISC * 0.7f}, {0, 0, -0.01f});
    }
    if (look.monsterSprite != 0) {
        // Prepare turns off the locked and open discs for a monster pin, so it chooses its own
        // background here.
        Sprite("MonsterDisc", container, locked ? MapArt::PIN_LOCKED : MapArt::PIN_OPEN, {DISC * 1.15f, DISC * 1.15f});
        Sprite("Monster", container, MapArt::MonsterSprite(look.monsterSprite), {DISC * 0.9f, DISC * 0.9f},
               {0, 0.004f, -0.01f});
    }
    if (look.number) {
        engine::GameObject* text = engine::GameObject::Create("Text", container);
        text->GetTransform().SetLocalPosition({0, -0.002f, -0.02f});
        auto* label = text->AddComponent<engine::TextLabel>(std::to_string(number));
        // Three digits need a smaller font to fit the disc of 0.104: about 0.040, against 0.048
        // for one or two.
        label->fontSize = DISC * (number >= 100 ? 0.38f : 0.46f);
        label->bold = true;
        label->color = engine::Color::White();
        label->outlineWidth = 0.14f;
        label->outlineColor = locked ? engine::Color::FromBytes(90, 96, 110) : engine::Color::FromBytes(38, 50, 72);
        // The label is a new object after each rebuild, so the number component must be given it
        // again before Apply.
        if (auto* numberComponent = GetGameObject()->GetComponent<MapLevelNumber>()) {
            numberComponent->textContainer = label;
            numberComponent->Apply();
        }
    }
    for (int k = 1; k <= STARS; ++k) {
        if (look.star[static_cast<size_t>(k - 1)]) {
            engine::Vec2 o = STAR_OFFSETS[static_cast<size_t>(k - 1)];
            auto* s = Sprite("Star", container, "star", {DISC * 0.42f, DISC * 0.42f}, {o.x, o.y, -0.03f});
            // Gives 12.6 for the left star, 0 for the middle one and -12.6 for the right, so the
            // outer two lean in opposite directions.
            s->GetTransform().SetLocalRotation(o.x * -300.0f);
        }
    }
    if (look.polaroid) {
        auto* p = Sprite("Polaroid", container, MapArt::POLAROID, {DISC * 0.55f, DISC * 0.62f}, {DISC * 0.55f, DISC * 0.4f, -0.04f});
        p->GetTransform().SetLocalRotation(-14.0f);
    }
    if (look.specialParticles) {
        engine::GameObject* sparkles = engine::GameObject::Create("SpecialPinParticles", container);
        sparkles->GetTransform().SetLocalPosition({0, 0, -0.05f});
        engine::ParticleSettings settings;
        settings.looping = true;
        settings.rate = 4;
        settings.lifetimeMin = 0.6f;
        settings.lifetimeMax = 1.0f;
        settings.speedMin = 0.05f;
        settings.speedMax = 0.15f;
        settings.sizeMin = 0.08f;
        settings.sizeMax = 0.16f;
        settings.shape = engine::EmitterShape::CIRCLE;
        settings.shapeRadius = 0.4f;
        settings.spread = 180;
        settings.sprite = "spark";
        settings.colourA = engine::Color::FromBytes(255, 236, 140);
        settings.maxParticles = 12;
        sparkles->AddComponent<engine::ParticleSystem>(settings);
    }
    if (look.tapArea) {
        // On the pin itself, so that its pointer events reach this component.
        auto* area = GetGameObject()->AddComponent<engine::CircleCollider2D>();
        // About 0.060, slightly more than the disc's radius of 0.052. The collider is outside the
        // scaled container, so it does not grow during a hold.
        area->radius = MapLayout::PIN_RADIUS * 1.15f;
        collider = area;
    }
    // New objects start at normal size, so the current per has to be applied to them again.
    ApplyScale();
}

void MapLevel::ReleaseView()
{
    // The collider sits on the pin itself, outside the view's tree, so it is handed over along
    // with the view.
    DestroyView(view, collider);
    spriteContainer = nullptr;
    tap.Reset();
}

void MapLevel::OnPointerEnter(const engine::PointerEvent& /*event*/) { tap.over = true; }
void MapLevel::OnPointerExit(const engine::PointerEvent& /*event*/) { tap.over = false; }

void MapLevel::ApplyScale()
{
    if (engine::GameObject* c = spriteContainer.Get()) {
        // per = 0 gives the normal size, 0.5 gives 1.15 and 1 gives 1.3.
        float s = 1.0f + 0.3f * per;
        c->GetTransform().SetLocalScale({s, s, 1});
    }
}

void MapLevel::Update()
{
    if (!HasView()) {
        return;
    }
    MapController* map = MapController::instance;
    // Without a controller the pin counts as busy.
    bool busy = map == nullptr;
    if (map != nullptr) {
        // The first tip points at pin 1, so a tip does not keep it from being held.
        bool exceptTutorial = number == 1 && !passed;
        // An open window or a chest on this level also makes the pin busy.
        busy = map->AnyWindowActive(exceptTutorial) || map->AnyChestOnLevel(number);
    }
    // Step stands first so that it runs on each frame with a view; placed after look.tapArea, the
    // && would skip it on pins without a tap area.
    bool acts = tap.Step(busy) && look.tapArea;
    if (acts && map != nullptr) {
        if (showPowerupWindow) {
            map->LevelPressedShowPowerup(powerup);
        } else {
            map->LevelPressed(number);
        }
    }
    if (tap.hold && map != nullptr) {
        // Set again on each frame of the hold, and not set back to false here.
        map->scrollLock = true;
    }
    float next = MapHoldStep(per, tap.hold);
    // The transform is written only when per has moved, so a pin at rest is left alone.
    if (next != per) {
        per = next;
        ApplyScale();
    }
}
