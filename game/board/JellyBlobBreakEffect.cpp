/*
 * Looks up the two splash colours of a jelly colour, and its sprite index for the first level.
 */
#include "game/board/JellyBlobBreakEffect.h"

void JellyBlobBreakEffect::SetColor(int id)
{
    static constexpr engine::art::Rgba colours[6][2] = {
        {{253, 243, 99, 255}, {255, 195, 54, 255}},
        {{250, 240, 140, 255}, {245, 148, 43, 255}},
        {{255, 189, 177, 255}, {255, 28, 32, 255}},
        {{255, 189, 177, 255}, {255, 28, 146, 255}},
        {{201, 251, 255, 255}, {63, 152, 253, 255}},
        {{199, 253, 89, 255}, {84, 233, 39, 255}},
    };
    if (id < 1 || id > 6) {
        return;
    }
    // Ids start at 1 but rows at 0: id 3 reads row 2 and gives sprite 2.
    firstColour = colours[id - 1][0];
    secondColour = colours[id - 1][1];
    if (firstLevel) {
        sprite = id - 1;
    }
}
