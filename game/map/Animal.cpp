/*
 * Takes one animal on the map from silhouette to photographed picture. PrepareState derives the
 * starting action and the two look flags from the profile; Update then moves the action forward,
 * through Pay when the icon is tapped and afterwards as MapController reports the photograph taken
 * and the flash finished. BuildView draws whatever the flags and the action say at that moment, so
 * they are set before RefreshView is called. The view may be released and built again at other
 * times, while the action and flags live on in the component.
 */
#include "game/map/Animal.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/Animals.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

namespace {

bool LevelPassed(int level)
{
    const Profile& p = ProfileManager::instance().profile;
    // The level number is the index itself, so slot 0 is never asked for: with 5 entries, levels 1
    // to 4 can count as passed and level 5 cannot.
    return level >= 1 && static_cast<size_t>(level) < p.levelStats.size() && p.levelStats[static_cast<size_t>(level)].passed;
}

engine::SpriteRenderer* Sprite(const char* name, engine::GameObject* parent, const std::string& sprite, engine::Vec2 size,
                               engine::Vec3 at)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = size;
    return r;
}

} // namespace

bool Animal::Photographed() const
{
    const auto& animals = ProfileManager::instance().profile.animals;
    return std::find(animals.begin(), animals.end(), id) != animals.end();
}

// Reads the profile afresh, so it turns false as soon as Pay stores the id, while action still has
// the flash to run through.
bool Animal::CanTake() const { return !Photographed() && LevelPassed(level); }

// Worked out from the animal's own transform, not from the icon object, so it also answers when no
// view is built.
engine::Vec3 Animal::GetPhotoIconPosition() const { return GetTransform().TransformPoint({0, ICON_OFFSET_Y, 0}); }

void Animal::StartArrowParticle()
{
    // The request is noted first: without a particle system it stays pending, and BuildView
    // repeats it once the icon exists.
    arrowPending = true;
    if (engine::ParticleSystem* p = arrowParticle.Get()) {
        p->Emit(10);
        arrowPending = false;
    }
}

void Animal::PrepareState()
{
    bool passed = LevelPassed(level);
    bool photographed = Photographed();
    action = 0;
    // A stored photograph counts only together with a passed level; without the pass the animal
    // stays a silhouette and offers no icon.
    if (passed && !photographed) {
        colourShown = false;
        iconShown = true;
        action = 1;
    } else if (passed) {
        colourShown = true;
        iconShown = false;
    } else {
        colourShown = false;
        iconShown = false;
    }
    RefreshView();
}

void Animal::RefreshView()
{
    // Without a view nothing is built here; the new flags simply wait for the next BuildView. With
    // one, the release has to come first, because BuildView returns at once while a view stands.
    if (HasView()) {
        ReleaseView();
        BuildView();
    }
}

void Animal::BuildView()
{
    if (HasView()) {
        return;
    }
    MapArt::Register();
    engine::GameObject* root = engine::GameObject::Create("View", GetGameObject());
    view = root;
    Sprite("Shadow", root, MapArt::PIN_SHADOW, {SIZE * 0.8f, SIZE * 0.25f}, {0, -SIZE * 0.42f, 0.02f});
    auto* picture = Sprite(colourShown ? "NormalSprite" : "HidenSprite", root, Animals::Sprite(id), {SIZE, SIZE}, {0, 0, 0});
    if (colourShown) {
        picture->color = Animals::Tint(id);
    } else {
        // The engine's silhouette: the animal's shape in one dusky colour.
        picture->silhouette = true;
        picture->color = engine::Color(0.16f, 0.2f, 0.3f, 0.72f);
    }
    // Animals to the right of their parent's origin are mirrored: a local x of 0.2 flips the
    // picture, -0.2 does not.
    picture->flipX = GetTransform().LocalPosition().x > 0;
    if (iconShown) {
        engine::GameObject* icon = engine::GameObject::Create("PhotoIcon", root);
        icon->GetTransform().SetLocalPosition({0, ICON_OFFSET_Y, -0.05f});
        Sprite("Badge", icon, "circle", {0.075f, 0.075f}, {0, 0, 0.01f})->color = engine::Color::FromBytes(255, 255, 255);
        Sprite("Camera", icon, MapArt::EmojiSprite("\xF0\x9F\x93\xB7"), {0.05f, 0.05f}, {0, 0.008f, 0});
        engine::GameObject* price = engine::GameObject::Create("TokensText", icon);
        price->GetTransform().SetLocalPosition({0, -0.026f, -0.01f});
        auto* label = price->AddComponent<engine::TextLabel>(std::to_string(tokens) + " \xE2\xAD\x90");
        label->fontSize = 0.022f;
        label->bold = true;
        label->color = engine::Color::White();
        label->outlineWidth = 0.18f;
        engine::ParticleSettings settings;
        settings.looping = false;
        // With no rate and no looping, the particles come from the Emit call in
        // StartArrowParticle.
        settings.rate = 0;
        settings.lifetimeMin = 0.5f;
        settings.lifetimeMax = 0.8f;
        settings.speedMin = 0.5f;
        settings.speedMax = 1.2f;
        settings.direction = 270;
        settings.spread = 20;
        settings.sizeMin = 0.12f;
        settings.sizeMax = 0.22f;
        settings.sprite = "spark";
        settings.colourA = engine::Color::FromBytes(255, 230, 120);
        engine::GameObject* arrow = engine::GameObject::Create("ArrowParticle", icon);
        arrow->GetTransform().SetLocalPosition({0, 0.06f, -0.01f});
        arrowParticle = arrow->AddComponent<engine::ParticleSystem>(settings);
        if (arrowPending) {
            StartArrowParticle();
        }
    }
    // The tap area exists only while the icon is offered or the flash runs. Its radius is 0.11 *
    // 0.6 = 0.066 and its centre lies 0.085 * 0.4 = 0.034 up, so it reaches from -0.032 to 0.1 and
    // takes in both the animal's middle and the icon's centre at 0.085. It sits on the animal's
    // own object, not under the view, so ReleaseView hands it over separately.
    if (action == 1 || action == 2) {
        auto* area = GetGameObject()->AddComponent<engine::CircleCollider2D>();
        area->radius = SIZE * 0.6f;
        area->offset = {0, ICON_OFFSET_Y * 0.4f};
        collider = area;
    }
}

void Animal::ReleaseView()
{
    DestroyView(view, collider);
    arrowParticle = nullptr;
    tap.Reset();
}

void Animal::OnPointerEnter(const engine::PointerEvent& /*event*/) { tap.over = true; }
void Animal::OnPointerExit(const engine::PointerEvent& /*event*/) { tap.over = false; }

void Animal::Pay(int amount, bool paidInFull)
{
    MapController* map = MapController::instance;
    Profile& profile = ProfileManager::instance().profile;
    // Kept until the flash ends, when Update passes it on for the gallery.
    bigReward = paidInFull;
    action = 2;
    if (map != nullptr) {
        map->TakePhoto();
    }
    profile.tokens -= amount;
    // The photograph goes into the same save as the payment: a game ended during the flash keeps both.
    profile.animals.push_back(id);
    ProfileManager::instance().Save();
    DatabaseManager::instance().DeltaEvent(TQD::TOKENS, -amount);
    DatabaseManager::instance().ProgressionEvent(TQP::ANIMAL, id);
    if (map != nullptr) {
        map->RefreshTokens();
    }
}

void Animal::ForceTakePhoto()
{
    // Only an offered icon can be paid for, so a second call during the flash neither spends again
    // nor stores the id twice.
    if (action != 1) {
        return;
    }
    // Spends the price or whatever is left, never less than 0: at a price of 35, a player with 20
    // tokens pays 20 and one with 50 pays 35.
    int spent = std::min(tokens, std::max(0, ProfileManager::instance().profile.tokens));
    Pay(spent, false);
}

void Animal::Update()
{
    MapController* map = MapController::instance;
    if (tap.hold && map != nullptr) {
        map->scrollLock = true;
    }
    if (action == 0 || action == 4) {
        return;
    }
    bool acts = tap.hold && engine::Input::GetPointerUp();
    if (action == 1 && acts && map != nullptr) {
        map->tutorialFlag_photoIconTapped = true;
        // An exact match is enough: 35 tokens at a price of 35 leave 0.
        if (ProfileManager::instance().profile.tokens >= tokens) {
            Pay(tokens, true);
        } else {
            map->ShowNotEnoughTokensWindow(id, tokens);
        }
    }
    if (action == 2 && map != nullptr && map->PhotoWasTaken()) {
        // The action changes before the rebuild because BuildView reads it: at 3 it adds no
        // collider, so the coloured animal takes no more taps.
        action = 3;
        colourShown = true;
        iconShown = false;
        RefreshView();
        AnalyticsManager::LogPhotoWasTaken(id, 0, tokens);
    }
    if (action == 3 && map != nullptr && map->PhotoFinished()) {
        // Set before the scene is requested, so that later frames return early and the gallery is
        // asked for only once.
        action = 4;
        // The gallery's picture and reward size are left here before the load is requested.
        if (PersistenceObject* persistence = PersistenceObject::instance) {
            persistence->focusOnPicture = id;
            persistence->bigRewardForPicture = bigReward;
        }
        map->TriggerMapLockAnimation();
        if (Fader* fader = Fader::instance) {
            fader->LoadScene(MapScene::GALLERY_SCENE);
        } else if (engine::SceneManager::IsRegistered(MapScene::GALLERY_SCENE)) {
            engine::SceneManager::LoadScene(MapScene::GALLERY_SCENE);
        }
        return;
    }
    if (!HasView()) {
        tap.Reset();
        return;
    }
    bool busy = map == nullptr || map->AnyWindowActive(id == 1);
    // Runs last, so the tests above work with the tap as it stood before this frame's step.
    tap.Step(busy);
}
