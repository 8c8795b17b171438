#pragma once
// One sweep of a fired line destroyer, travelling along its row or column.

#include "game/board/ChipDestroyer.h"
#include "game/foundation/Enumerations.h"

// Responsibility: a sweep that hits every cell it leaves, in the order of travel, until it has
// covered the board.
class LineChipDestroyer : public ChipDestroyer {
public:
    // id: the colour of its particles.
    LineChipDestroyer(BoardController& board, float x, float y, int r, int c, DIRECTION direction, int id, bool greener);

    Kind GetKind() const override { return Kind::LINE; }
    void Update() override;

    // The progress up to which the sweep hits on a board of dim cells: a quarter of its flight
    // (12.5 cells) on boards up to 12, and far enough to leave any larger board.
    static float ReachPer(int dim);

    DIRECTION direction = DIRECTION::LEFT;
    float speed = 0.0f;
    static constexpr float maxDist = 50.0f;

private:
    // The cell index along the line of travel at a distance from the start.
    int AxisIndexAt(float distance) const;
    Tile* CellAtIndex(int index) const;
    void HitCrossedCells(float toDistance);

    // Cells are followed by index along the line; the sweep's cross index stays fixed.
    int overIndex = 0;
    bool horizontal = true;
    int crossIndex = 0;
};
