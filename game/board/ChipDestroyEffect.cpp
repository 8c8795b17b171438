/*
 * Picks the start colour for a destroyed piece's burst from the piece's code, through a fixed
 * table of seven colours.
 */
#include "game/board/ChipDestroyEffect.h"
#include "game/foundation/ChipCodes.h"

std::optional<engine::art::Rgba> ChipDestroyEffect::ColourOf(int colour)
{
    switch (colour) {
    case 1: return engine::art::Rgba{240, 100, 30, 255};
    case 2: return engine::art::Rgba{240, 80, 60, 255};
    case 3: return engine::art::Rgba{240, 60, 60, 255};
    case 4: return engine::art::Rgba{176, 39, 206, 255};
    case 5: return engine::art::Rgba{73, 153, 216, 255};
    case 6: return engine::art::Rgba{114, 197, 35, 255};
    case 7: return engine::art::Rgba{200, 200, 200, 255};
    default: return std::nullopt;
    }
}

void ChipDestroyEffect::SetColor(int id)
{
    // A code outside the matchable ones leaves startColour as it was, which is none unless an
    // earlier call set it.
    if (!ChipCodes::IsMatchable(id)) {
        return;
    }
    if (auto colour = ColourOf(ChipCodes::Colour(id))) {
        startColour = colour;
    }
}
