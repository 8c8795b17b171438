/*
 * Launches the boosters picked before a level as a series of flights. Activating the window runs
 * OnEnable, which starts the Launch routine; Launch picks landing tiles and calls Fly once per
 * flight. Fly counts a flight in flightsInAir, and its landing callback counts it out and applies
 * the effect. Launch waits for that count to return to zero before it hides the window, so the
 * boosters list has to be filled before activation.
 */
#include "game/windows/level/WindowActivateBoosters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/level/FinisherCharger.h"
#include "game/level/GameController.h"
#include "game/windows/level/LevelWindowArt.h"

WindowActivateBoosters* WindowActivateBoosters::Build(engine::GameObject* canvas)
{
    // No panel of its own: the flights are the effect.
    engine::GameObject* window = engine::GameObject::Create("RewardWindow", canvas);
    window->SetActive(false);
    return window->AddComponent<WindowActivateBoosters>();
}

void WindowActivateBoosters::OnEnable()
{
    LevelFlowWindow::OnEnable();
    flightsInAir = 0;
    // With nothing to launch or no level, the window hides itself at once, so it can be opened
    // without checking first.
    if (boosters.empty() || Level() == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    StartRoutine(Launch());
}

engine::Routine WindowActivateBoosters::Launch()
{
    float arcSign = 1.0f;
    // The list is taken over and emptied before the first wait, so a later opening does not launch
    // the same boosters again.
    std::vector<int> launching = boosters;
    boosters.clear();
    for (int booster : launching) {
        // The board picks the booster's pieces at once, so its flights land on different ones.
        std::vector<TilePosition> tiles;
        GameController* level = Level();
        if (booster != 0 && level != nullptr && level->Rules().Board() != nullptr) {
            // Six tiles are asked for though three are used at most, and empty results are
            // skipped. With two tiles left, a liner or bomb booster sends two flights; booster 0
            // needs no tile and goes through all three rounds.
            for (const std::optional<TilePosition>& t : level->Rules().Board()->GetTilesForFinisher(TILES_ASKED)) {
                if (t) {
                    tiles.push_back(*t);
                }
            }
        }
        for (int k = 0; k < FLIGHTS_PER_BOOSTER; ++k) {
            if (booster != 0 && static_cast<size_t>(k) >= tiles.size()) {
                break;
            }
            Fly(booster, arcSign, booster != 0 ? tiles[static_cast<size_t>(k)] : TilePosition());
            // The sign carries on from one booster to the next, so neighbouring flights curve to
            // opposite sides: 1, -1, 1, then -1 for the next booster.
            arcSign = -arcSign;
            co_await engine::WaitSeconds(FLIGHT_INTERVAL);
        }
    }
    co_await engine::WaitUntil([this] { return flightsInAir <= 0; });
    GetGameObject()->SetActive(false);
}

// Returns without touching flightsInAir when there is no board, so Launch does not wait for a
// flight that never started.
void WindowActivateBoosters::Fly(int booster, float arcSign, const TilePosition& tile)
{
    GameController* level = Level();
    BoardController* board = level != nullptr ? level->Rules().Board() : nullptr;
    if (board == nullptr) {
        return;
    }
    engine::Vec3 start = level->BoosterStartPosition();
    if (booster == 0) {
        FinisherCharger* charger = level->MakeFinisherChargerObject(start, false);
        charger->direction = arcSign;
        ++flightsInAir;
        engine::Vec3 target = level->MovesCounterPosition();
        charger->Initialize(0, 0, 0, {target.x, target.y, -50.0f}, [this](int, int, int) {
            --flightsInAir;
            // The level is looked up again on landing because it may have gone during the flight.
            // The count drops before that check, so Launch can finish either way.
            if (GameController* l = Level()) {
                l->Rules().IncraseMoves();
            }
        });
        return;
    }
    FinisherCharger* charger = level->MakeFinisherChargerObject(start, true);
    charger->direction = arcSign;
    ++flightsInAir;
    // The kind is settled at take-off and travels with the flight; the callback gets it back
    // together with the tile's row and column.
    int pwp = booster == 1 ? engine::Random::Range(1, 3) : 3;
    charger->Initialize(tile.r, tile.c, pwp, {tile.position.x, tile.position.y, -50.0f}, [this](int r, int c, int kind) {
        --flightsInAir;
        if (GameController* l = Level(); l != nullptr && l->Rules().Board() != nullptr) {
            l->Rules().Board()->MakePowerupOnChip(r, c, kind);
        }
    });
}
