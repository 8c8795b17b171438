#include "game/board/LineChipDestroyer.h"

#include <algorithm>
#include <cmath>

#include "game/board/BoardController.h"

namespace {

// The index of the cell containing coordinate u (measured in cells from the board's first edge);
// a point on a boundary belongs to the lower index, as the first cell in row-major order wins.
int IndexOf(float u) { return static_cast<int>(std::ceil(u)) - 1; }

} // namespace

LineChipDestroyer::LineChipDestroyer(BoardController& owner, float px, float py, int row, int column, DIRECTION dir,
    int id, bool isGreener)
    : ChipDestroyer(owner), direction(dir)
{
    r = row;
    c = column;
    greener = isGreener;
    hasView = true;
    particlesPlaying = true;
    particlesColour = id;
    position = startPosition = {px, py, VIEW_DEPTH};
    endPosition = startPosition;
    switch (direction) {
    case DIRECTION::UP: endPosition.y += maxDist; break;
    case DIRECTION::DOWN: endPosition.y -= maxDist; break;
    case DIRECTION::RIGHT: endPosition.x += maxDist; break;
    case DIRECTION::LEFT: endPosition.x -= maxDist; break;
    }
    per[0] = 0.0f;
    dPer[0] = 1.0f;
    speed = 0.00025f;
    horizontal = direction == DIRECTION::LEFT || direction == DIRECTION::RIGHT;
    float half = static_cast<float>(board.Dim()) / 2.0f;
    crossIndex = horizontal ? IndexOf(half - py) : IndexOf(px + half);
    overIndex = AxisIndexAt(0.0f);
}

float LineChipDestroyer::ReachPer(int dim) { return std::max(0.25f, (static_cast<float>(dim) + 0.5f) / maxDist); }

int LineChipDestroyer::AxisIndexAt(float distance) const
{
    float half = static_cast<float>(board.Dim()) / 2.0f;
    switch (direction) {
    case DIRECTION::UP: return IndexOf(half - (startPosition.y + distance));
    case DIRECTION::DOWN: return IndexOf(half - (startPosition.y - distance));
    case DIRECTION::RIGHT: return IndexOf(startPosition.x + distance + half);
    case DIRECTION::LEFT: return IndexOf(startPosition.x - distance + half);
    }
    return 0;
}

Tile* LineChipDestroyer::CellAtIndex(int index) const
{
    return horizontal ? board.GetTile(crossIndex, index) : board.GetTile(index, crossIndex);
}

void LineChipDestroyer::HitCrossedCells(float toDistance)
{
    int target = AxisIndexAt(toDistance);
    int step = target > overIndex ? 1 : -1;
    // Every cell left since the last frame is hit, in the order of travel, so a long frame skips none.
    while (overIndex != target) {
        if (Tile* tile = CellAtIndex(overIndex)) {
            HitTile(*tile);
        }
        overIndex += step;
    }
}

void LineChipDestroyer::Update()
{
    if (destroyed) {
        return;
    }
    // A fixed amount per frame, not scaled by the frame time.
    speed += 0.00015f;
    float left = per[0]; // where the sweep was left last frame
    Step(0, speed);
    if (active) {
        float reach = ReachPer(board.Dim());
        if (per[0] >= reach) {
            // The last frame's crossings up to the end of the reach still count.
            HitCrossedCells(reach * maxDist);
            active = false;
        } else {
            HitCrossedCells(left * maxDist);
        }
    }
    float t = per[0];
    position = {startPosition.x + (endPosition.x - startPosition.x) * t, startPosition.y + (endPosition.y - startPosition.y) * t,
        VIEW_DEPTH};
    if (per[0] >= 1.0f) {
        destroyed = true;
        DestroyViews();
    }
}
