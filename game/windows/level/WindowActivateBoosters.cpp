#include "game/windows/level/WindowActivateBoosters.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardController.h"
#include "game/level/FinisherCharger.h"
#include "game/level/GameController.h"
#include "game/level/MovesPanel.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

using engine::GameObject;

WindowActivateBoosters* WindowActivateBoosters::Build(GameObject* canvas)
{
    WindowArt::Register();
    GameObject* window = WindowParts::Box(canvas, "WindowActivateBoosters", {0, 0}, {1, 1});
    window->SetActive(false);
    auto* w = window->AddComponent<WindowActivateBoosters>();

    GameObject* overlay = WindowParts::Box(window, "Overlay", {0, 0}, {1, 1});
    overlay->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    auto* overlayPlayer = overlay->AddComponent<engine::AnimationPlayer>();
    overlayPlayer->playOnEnable = false;
    overlayPlayer->AddClip(engine::anim::AnimationClip("daylyRewardOverlayFadeIn").Curve("", engine::anim::Property::ALPHA, {{0, 0}, {0.3f, 0.5f}}));
    overlayPlayer->AddClip(engine::anim::AnimationClip("daylyRewardOverlayFadeOut").Curve("", engine::anim::Property::ALPHA, {{0, 0.5f}, {0.4f, 0}}));
    w->overlayAnimation = overlayPlayer;

    GameObject* container = WindowParts::Box(window, "Container", {0, 0.35f}, {1, 0.6f});
    container->AddComponent<engine::OpacityGroup>();
    auto* containerPlayer = container->AddComponent<engine::AnimationPlayer>();
    containerPlayer->playOnEnable = false;
    containerPlayer->AddClip(engine::anim::ClipLibrary::PopIn("daylyRewardContainerZoomIn", "", 0.45f));
    containerPlayer->AddClip(engine::anim::ClipLibrary::FadeOut("fadeOut", "", 0.4f));
    w->containerAnimation = containerPlayer;

    auto slot = [container](const char* name, float x) {
        GameObject* s = WindowParts::Box(container, name, {x - 0.14f, 0.1f}, {x + 0.14f, 0.9f});
        s->SetActive(false);
        return s;
    };
    w->boosterIcon1_1 = slot("BoosterIcon1_1", 0.5f);
    w->boosterIcon2_1 = slot("BoosterIcon2_1", 0.33f);
    w->boosterIcon2_2 = slot("BoosterIcon2_2", 0.67f);
    w->boosterIcon3_1 = slot("BoosterIcon3_1", 0.2f);
    w->boosterIcon3_2 = slot("BoosterIcon3_2", 0.5f);
    w->boosterIcon3_3 = slot("BoosterIcon3_3", 0.8f);
    return w;
}

std::vector<GameObject*> WindowActivateBoosters::Slots() const
{
    switch (boosters.size()) {
    case 1: return {boosterIcon1_1.Get()};
    case 2: return {boosterIcon2_1.Get(), boosterIcon2_2.Get()};
    case 3: return {boosterIcon3_1.Get(), boosterIcon3_2.Get(), boosterIcon3_3.Get()};
    default: return {};
    }
}

void WindowActivateBoosters::OnEnable()
{
    if (boosters.empty() || boosters.size() > 3) {
        boosters.clear();
        GetGameObject()->SetActive(false);
        return;
    }
    std::vector<GameObject*> slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        // A copy of the booster's icon inside its slot.
        engine::Image* icon = WindowParts::Picture(slots[i], "Icon", WindowArt::BoosterIcon(boosters[i]), {0, 0}, {1, 1});
        icons.push_back(icon->GetGameObject());
        slots[i]->SetActive(true);
    }
    if (auto* image = overlayAnimation->GetGameObject()->GetComponent<engine::Image>()) {
        image->color.a = 0.0f;
    }
    containerAnimation->GetGameObject()->GetTransform().SetLocalScale({0, 0, 1});
    chargersCount = 0;
    routinesRunning = 0;
    launchedSides.clear();
    tilesPositions = {};
    GameController* level = GameController::instance;
    BoardController* board = level != nullptr ? level->Rules().Board() : nullptr;
    if (board != nullptr) {
        std::vector<std::optional<TilePosition>> tiles = board->GetTilesForFinisher(TILES_ASKED);
        for (size_t i = 0; i < tiles.size() && i < tilesPositions.size(); ++i) {
            tilesPositions[i] = tiles[i];
        }
    }
    StartRoutine(ShowEffects());
}

void WindowActivateBoosters::OnDisable()
{
    for (GameObject* icon : icons) {
        engine::Destroy(icon);
    }
    icons.clear();
    for (const auto* slot : {&boosterIcon1_1, &boosterIcon2_1, &boosterIcon2_2, &boosterIcon3_1, &boosterIcon3_2,
                             &boosterIcon3_3}) {
        WindowParts::Show(slot->Get(), false);
    }
    boosters.clear();
}

engine::Vec3 WindowActivateBoosters::WorldOf(GameObject* slot) const
{
    engine::Vec3 screen = slot->GetComponent<engine::RectTransform>()->WorldCenter();
    engine::Camera* camera = engine::Camera::Main();
    engine::Vec3 world = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    return {world.x, world.y, -50};
}

engine::Routine WindowActivateBoosters::ShowEffects()
{
    overlayAnimation->Play("daylyRewardOverlayFadeIn");
    containerAnimation->Play("daylyRewardContainerZoomIn");
    co_await engine::WaitSeconds(0.9f);
    std::vector<GameObject*> slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::Vec3 start = WorldOf(slots[i]);
        switch (boosters[i]) {
        case 0: StartRoutine(ChargeMoves(start)); break;
        case 1: StartRoutine(ChargeLiners(start)); break;
        default: StartRoutine(ChargeBombs(start)); break;
        }
    }
    co_await engine::WaitSeconds(0.15f);
    overlayAnimation->Play("daylyRewardOverlayFadeOut");
    containerAnimation->Play("fadeOut");
    co_await engine::WaitSeconds(0.5f);
    // Only once every routine has launched all its flights and the last one has landed.
    co_await engine::WaitUntil([this] { return routinesRunning <= 0 && chargersCount <= 0; });
    GetGameObject()->SetActive(false);
}

engine::Routine WindowActivateBoosters::ChargeMoves(engine::Vec3 startPosition)
{
    ++routinesRunning;
    float side = 1.0f;
    for (int k = 0; k < FLIGHTS_PER_BOOSTER; ++k) {
        GameController* level = GameController::instance;
        if (level != nullptr) {
            MovesPanel* counter = level->guiMode == GUI_MODE::LANDSCAPE_NARROW ? level->movesLandscape : level->movesPortrait;
            engine::Vec3 target = counter != nullptr ? counter->GetTransform().Position() : level->MovesCounterPosition();
            FinisherCharger* flight = MakeFlight(startPosition, false);
            flight->direction = side;
            launchedSides.push_back(side);
            ++chargersCount;
            flight->Initialize(0, 0, 0, {target.x, target.y, -50}, [this](int, int, int) {
                if (GameController* l = GameController::instance) {
                    l->IncraseMoves();
                }
                --chargersCount;
            });
            side = -side;
        }
        co_await engine::WaitSeconds(FLIGHT_INTERVAL);
    }
    --routinesRunning;
}

engine::Routine WindowActivateBoosters::ChargeLiners(engine::Vec3 startPosition) { return ChargeCells(startPosition, 0, true); }

engine::Routine WindowActivateBoosters::ChargeBombs(engine::Vec3 startPosition) { return ChargeCells(startPosition, 3, false); }

engine::Routine WindowActivateBoosters::ChargeCells(engine::Vec3 startPosition, int firstTile, bool liners)
{
    ++routinesRunning;
    float side = 1.0f;
    for (int k = 0; k < FLIGHTS_PER_BOOSTER; ++k) {
        const std::optional<TilePosition>& tile = tilesPositions[static_cast<size_t>(firstTile + k)];
        GameController* level = GameController::instance;
        BoardController* board = level != nullptr ? level->Rules().Board() : nullptr;
        if (tile && board != nullptr) {
            FinisherCharger* flight = MakeFlight(startPosition, true);
            flight->direction = side;
            launchedSides.push_back(side);
            ++chargersCount;
            engine::Vec3 target{tile->position.x, tile->position.y, -50};
            flight->Initialize(tile->r, tile->c, tile->param, target, [this, liners](int r, int c, int) {
                if (GameController* l = GameController::instance; l != nullptr && l->Rules().Board() != nullptr) {
                    // A liner of either direction, equally likely; or a bomb.
                    l->Rules().Board()->MakePowerupOnChip(r, c, liners ? engine::Random::Range(1, 3) : 3);
                }
                --chargersCount;
            });
            side = -side;
        }
        co_await engine::WaitSeconds(FLIGHT_INTERVAL);
    }
    --routinesRunning;
}

FinisherCharger* WindowActivateBoosters::MakeFlight(engine::Vec3 worldPosition, bool attachToBoard)
{
    GameController* level = GameController::instance;
    BoardController* board = level != nullptr ? level->Rules().Board() : nullptr;
    GameObject* o = GameObject::Create("BoosterFlight");
    o->SetActive(false);
    o->GetTransform().SetPosition({worldPosition.x, worldPosition.y, -50});
    o->GetTransform().SetLocalRotation(0);
    float scale = board != nullptr ? board->BoardScale() : 1.0f;
    if (attachToBoard && board != nullptr) {
        board->PinToBoard(o);
        o->GetTransform().SetLocalScale({1, 1, 1});
        scale = 1.0f;
    } else {
        o->GetTransform().SetLocalScale({scale, scale, 1});
    }
    auto* star = o->AddComponent<engine::SpriteRenderer>(WindowArt::SPARK);
    star->size = {0.8f, 0.8f};
    engine::ParticleSettings sparks;
    sparks.looping = true;
    sparks.rate = 40;
    sparks.lifetimeMin = 0.2f;
    sparks.lifetimeMax = 0.45f;
    sparks.speedMin = 0.2f;
    sparks.speedMax = 0.8f;
    sparks.sizeMin = 0.08f;
    sparks.sizeMax = 0.18f;
    sparks.spread = 180;
    sparks.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    sparks.colourA = engine::Color::FromBytes(255, 250, 200);
    sparks.colourB = engine::Color::FromBytes(120, 200, 255);
    auto* particles = o->AddComponent<engine::ParticleSystem>(sparks);
    auto* charger = o->AddComponent<FinisherCharger>();
    charger->particles = particles;
    o->SetActive(true);
    return charger;
}
