#pragma once
// WindowActivateBoosters: the launch of the boosters chosen before the level: each booster sends up to
// three flights 0.25 s apart, moves to the moves counter (one move each), liners and bombs onto board
// pieces, which become liners or bombs; it closes when every flight has landed.

#include <vector>

#include "engine/core/Routine.h"
#include "game/board/TilePosition.h"
#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: flies the consumed boosters onto the board.
class WindowActivateBoosters : public LevelFlowWindow {
public:
    static constexpr int FLIGHTS_PER_BOOSTER = 3;
    static constexpr int TILES_ASKED = 6;
    static constexpr float FLIGHT_INTERVAL = 0.25f;

    static WindowActivateBoosters* Build(engine::GameObject* canvas);

    // Booster indices (0 moves, 1 liners, 2 bombs), filled before the window opens.
    std::vector<int> boosters;
    int flightsInAir = 0;
    std::string TypeName() const override { return "WindowActivateBoosters"; }

protected:
    void OnEnable() override;

private:
    engine::Routine Launch();
    void Fly(int booster, float arcSign, const TilePosition& tile);
};
