#pragma once
// The splash of a jelly layer that loses a level.

#include "engine/art/Rgba.h"

// Responsibility: colours the splash between the two colours of its jelly colour and picks the
// jelly's sprite for the first level.
class JellyBlobBreakEffect {
public:
    // id: the jelly colour 1 to 6; other values leave the splash as it is.
    void SetColor(int id);

    bool firstLevel = false;
    engine::art::Rgba firstColour{255, 255, 255, 255};
    engine::art::Rgba secondColour{255, 255, 255, 255};
    // Index into the six jelly sprites, -1 when the template's own stays.
    int sprite = -1;
};
