/*
 * Maps a piece id or a countdown number to a row of one shared table of top and bottom colours.
 * Both lookups end in the transparent row, so an unlisted value draws nothing visible.
 */
#include "game/level/CaptionColors.h"

namespace {

using Gradient = CaptionColors::Gradient;

constexpr engine::Color Bytes(float r, float g, float b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// Rows of the table: yellow, orange, red, violet, blue, green, rainbow; then the transparent default.
const Gradient ROWS[8] = {
    {Bytes(255, 255, 214), Bytes(255, 234, 0)},   {Bytes(255, 225, 197), Bytes(255, 125, 0)},
    {Bytes(240, 173, 173), Bytes(231, 3, 3)},     {Bytes(255, 196, 248), Bytes(255, 0, 206)},
    {Bytes(127, 238, 253), Bytes(0, 136, 255)},   {Bytes(201, 253, 175), Bytes(72, 291, 2)},
    {Bytes(264, 253, 155), Bytes(255, 118, 118)}, {engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 0)},
};

} // namespace

CaptionColors::Gradient CaptionColors::ForPoints(int chipId)
{
    switch (chipId) {
    case 1:
    // Id 502 shares the yellow row with id 1.
    case 502: return ROWS[0];
    case 2: return ROWS[1];
    case 3: return ROWS[2];
    case 4: return ROWS[3];
    case 5: return ROWS[4];
    case 6: return ROWS[5];
    case 401: return ROWS[6];
    default: return ROWS[7];
    }
}

CaptionColors::Gradient CaptionColors::ForCounter(int number)
{
    switch (number) {
    case 3: return ROWS[0];
    case 2: return ROWS[1];
    case 1: return ROWS[2];
    case 5: return ROWS[4];
    case 4: return ROWS[5];
    default: return ROWS[7];
    }
}
