#pragma once
// WindowActivateBoosters: the start-of-level effect that launches the boosters chosen before the
// level: the screen dims, an icon per booster zooms in, each icon sends three flights (moves to the
// moves counter, one move each; liners and bombs onto plain pieces, which become liners or bombs),
// the icons fade out, and the effect ends once every flight has been launched and has landed.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/TilePosition.h"

namespace engine {
class AnimationPlayer;
class GameObject;
} // namespace engine

class FinisherCharger;

// Responsibility: flies the consumed boosters onto the board.
class WindowActivateBoosters : public engine::Component {
public:
    static constexpr int FLIGHTS_PER_BOOSTER = 3;
    static constexpr int TILES_ASKED = 6;
    static constexpr float FLIGHT_INTERVAL = 0.25f;

    static WindowActivateBoosters* Build(engine::GameObject* canvas);

    engine::AnimationPlayer* overlayAnimation = nullptr;
    engine::AnimationPlayer* containerAnimation = nullptr;
    engine::Ref<engine::GameObject> boosterIcon1_1, boosterIcon2_1, boosterIcon2_2, boosterIcon3_1, boosterIcon3_2,
        boosterIcon3_3;
    // Booster indices (0 moves, 1 liners, 2 bombs), ascending, filled before the effect opens.
    std::vector<int> boosters;
    int chargersCount = 0;
    std::array<std::optional<TilePosition>, TILES_ASKED> tilesPositions;

    // Flights launched so far and the sides they were given, for tests.
    std::vector<float> launchedSides;
    int RoutinesRunning() const { return routinesRunning; }
    std::string TypeName() const override { return "WindowActivateBoosters"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The slots in use for the listed boosters, in list order.
    std::vector<engine::GameObject*> Slots() const;
    engine::Routine ShowEffects();
    engine::Routine ChargeMoves(engine::Vec3 startPosition);
    engine::Routine ChargeLiners(engine::Vec3 startPosition);
    engine::Routine ChargeBombs(engine::Vec3 startPosition);
    engine::Routine ChargeCells(engine::Vec3 startPosition, int firstTile, bool liners);
    // A flight from the window's own template.
    FinisherCharger* MakeFlight(engine::Vec3 worldPosition, bool attachToBoard);
    engine::Vec3 WorldOf(engine::GameObject* slot) const;

    std::vector<engine::GameObject*> icons;
    int routinesRunning = 0;
};
