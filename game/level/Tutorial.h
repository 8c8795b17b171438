#pragma once
// Tutorial: the level's scripted tips. Until the tips are written no level has any: every tip is
// done, none is active and nothing is locked; the layout's board frame is kept for the overlay.

#include "game/foundation/Enumerations.h"

// Responsibility: answers the level's questions about its tutorial tips.
class Tutorial {
public:
    void Prepare(int level) { preparedLevel = level; }
    bool AllTipsDone() const { return true; }
    bool AnyTipActive() const { return false; }
    bool LockTile(int /*r*/, int /*c*/) const { return false; }
    bool LockPowerup(int /*id*/) const { return false; }

    // The board frame and the view bounds the overlay cuts its holes in.
    void PrepareOverlay(float boardX, float boardY, float tile, float left, float right, float top, float bottom,
                        GUI_MODE mode)
    {
        overlay = {boardX, boardY, tile, left, right, top, bottom, mode};
    }

    struct OverlayFrame {
        float boardX = 0, boardY = 0, tile = 1, left = 0, right = 0, top = 0, bottom = 0;
        GUI_MODE mode = GUI_MODE::PORTRAIT;
    };
    OverlayFrame overlay;
    int preparedLevel = 0;
};
