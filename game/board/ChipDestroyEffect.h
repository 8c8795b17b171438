#pragma once
// The particle burst of a destroyed piece.

#include <optional>

#include "engine/art/Rgba.h"

// Responsibility: gives a piece's burst the single start colour of the piece's colour.
class ChipDestroyEffect {
public:
    // The burst colour of colours 1 to 7 (hedgehog light grey); nothing for other colours.
    static std::optional<engine::art::Rgba> ColourOf(int colour);

    // Pieces above 400 keep the template's colours.
    void SetColor(int id);

    // The start colour of every particle system of the burst; none keeps the template's.
    std::optional<engine::art::Rgba> startColour;
};
