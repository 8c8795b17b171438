#pragma once
// The views of the board's tools and after-move effects: the hint arrow, the hammer's blow, the
// flights from a power-up button, the clonner's colour changes, growing grass and stolen moves.

#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"

class BoardController;
class ChipChanger;
class GrassMaker;

namespace engine {
class GameObject;
}

// Responsibility: makes, moves and removes the scene objects that show those records, late in
// every frame, following the board's state; the rules never read them.
class BoardToolsView : public engine::Component {
public:
    std::string TypeName() const override { return "BoardToolsView"; }

    void SetBoard(BoardController* rules) { board = rules; }
    // Brings the views up to the board's state now (also run late in every frame).
    void Sync(float frameTime);

    engine::GameObject* TipArrow() const { return arrow; }
    size_t FlightViewCount() const { return toolFlights.size() + thiefFlights.size(); }
    size_t ChangerCount() const { return changers.size(); }
    size_t GrassMakerCount() const { return grassMakers.size(); }

protected:
    void LateUpdate() override;

private:
    engine::GameObject* Make(const std::string& name, float x, float y, float z);
    void SyncTip(float frameTime);
    void SyncHammer();
    void SyncFlights();
    void SyncChangers();
    void SyncGrass();

    BoardController* board = nullptr;
    engine::GameObject* arrow = nullptr;
    bool arrowHorizontal = true;
    float pulse = 0.0f;
    int shownHammerBlows = 0;
    std::map<uint64_t, engine::GameObject*> toolFlights;
    // A stolen move's charger and its "-1" label.
    std::map<uint64_t, std::pair<engine::GameObject*, engine::GameObject*>> thiefFlights;
    std::map<uint64_t, ChipChanger*> changers;
    std::map<uint64_t, GrassMaker*> grassMakers;
};
