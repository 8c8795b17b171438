#pragma once
// LevelFlowWindow: what the level's stand-in windows share: opening, a closing guard (taps while it
// closes do nothing), hiding a moment after it starts closing, and leaving the level for the map.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/foundation/Closeable.h"

class GameController;

// Responsibility: one level window's open and close and its way out of the level.
class LevelFlowWindow : public engine::Component, public Closeable {
public:
    static constexpr float CLOSE_SECONDS = 0.25f;

    bool closing = false;

    void Close() override;
    // Leaves the level: to "Map" when it exists; otherwise (logged) the level scene again with the
    // active level, which the map would have chosen.
    static void LeaveLevel();
    // Records a lost attempt: one attempt more, a life less unless lives are unlimited, saved.
    static void RecordLoss(int levelNumber);

protected:
    void OnEnable() override { closing = false; }
    // Acts only while the window is open and not closing.
    bool Acts() const { return !closing && GetGameObject()->ActiveInHierarchy(); }
    static GameController* Level();

private:
    engine::Routine HideLater();
};
