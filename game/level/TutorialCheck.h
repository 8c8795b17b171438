#pragma once
// TutorialCheck: holds a scripted level to what its tutorial needs of it, playing the script on the
// real board without views: an 8x8 board holding every cell a tip names, each match tip's hand swap
// an accepted move as the earlier tips leave the board (on several seeds), the special piece a tip
// teaches under its hand, a circled first objective of the kind the text names, the new power-up
// fitting some cell, what the first tip's cut-out shows, and the free cells level 281's forced grass
// grows on. A level that fails would leave the player on a tip that cannot close.

#include <string>
#include <vector>

#include "game/foundation/LevelDefinition.h"

// Responsibility: the tutorial's rules for the content of its levels.
class TutorialCheck {
public:
    static constexpr int SEEDS = 8;

    // The problems of level `number` (none for a level without a script), each naming the level, the
    // tip, the seed where it matters, and the reason.
    static std::vector<std::string> Check(int number, const LevelDefinition& level, int seeds = SEEDS);
    // Levels whose content is already lined up with their script: their problems refuse the level;
    // the other scripted levels only get warnings until their content follows.
    static bool LinedUp(int) { return true; }
};
