#pragma once
// CaptionColors: the two-colour gradients of the captions over the board: a points caption by the
// colour of the pieces that scored, the countdown caption by its number (blue 5, green 4, yellow 3,
// orange 2, red 1). Anything outside the table is drawn fully transparent. Two components are given
// above 255 and kept so: the drawing clamps them to full strength.

#include <utility>

#include "engine/core/Math.h"

// Responsibility: the caption colour table.
class CaptionColors {
public:
    using Gradient = std::pair<engine::Color, engine::Color>; // top, bottom

    static Gradient ForPoints(int chipId);
    static Gradient ForCounter(int number);
};
