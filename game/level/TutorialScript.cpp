/*
 * Holds the tutorial as two constant tables, one of scripted steps per level and one of English
 * texts, and answers lookups over them. A caller takes the steps of a level from SCRIPT, and the
 * text key in a step leads to its sentence in TEXTS through a plain string comparison. Both tables
 * are built once at program start and not changed afterwards, so the pointers and references
 * handed out stay good for the rest of the run. The order of the rows matters: steps come back in
 * table order, and the list of scripted levels relies on rows of one level standing together.
 */
#include "game/level/TutorialScript.h"

#include <algorithm>

#include "game/foundation/Constans.h"

namespace {

// Marks a step without a hand, in the same four-number form as a real one such as {4, 2, 5, 2},
// which names cell (4, 2) and then cell (5, 2). The filler is -1 because 0 is a real row and
// column: an array of this type left as {} would hold four zeros and read as cell (0, 0) twice. In
// the table the steps that wait for MAKE_MATCH give real cells here, and the steps that wait for a
// click or a powerup use NO_HAND. Being constexpr, it is ready before SCRIPT is built from it.
constexpr std::array<int, 4> NO_HAND{-1, -1, -1, -1};

// clang-format off
const std::vector<TutorialScriptRow> SCRIPT = {
    {1, 1, 0, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_1_1", DIRECTION::UP, false, {4, 2, 5, 2}, false, {4, 2, 5, 1, 5, 2, 5, 3}, false, {4, 2, 5, 2}, 0.0f, CircleTarget::NONE, 0, {}},
    {1, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_1_2", DIRECTION::DOWN, false, {2, 3, 2, 4}, false, {2, 3, 2, 4, 3, 4, 4, 4}, false, {2, 3, 2, 4}, 225.0f, CircleTarget::NONE, 0, {}},
    {1, 3, 2, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_1_3", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {2, 1, 0, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_2_1", DIRECTION::DOWN, false, {4, 3, 3, 3}, false, {1, 3, 2, 3, 3, 3, 4, 3, 3, 4, 3, 5}, false, {4, 3, 3, 3}, 90.0f, CircleTarget::NONE, 0, {}},
    {2, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_2_2", DIRECTION::UP, false, {3, 3, 3, 2}, false, {3, 0, 3, 1, 3, 2, 3, 3}, false, {3, 3, 3, 2}, 0.0f, CircleTarget::NONE, 0, {}},
    {2, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_2_3", DIRECTION::UP, false, {3, 2, 4, 2}, false, {4, 0, 4, 1, 4, 2, 4, 3, 3, 2}, false, {3, 2, 4, 2}, 0.0f, CircleTarget::NONE, 0, {}},
    {2, 4, 3, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_2_4", DIRECTION::UP, false, {4, 2, 4, 1}, false, {3, 1, 4, 1, 5, 1, 4, 2}, false, {4, 2, 4, 1}, 90.0f, CircleTarget::NONE, 0, {}},
    {3, 1, 0, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_3_1", DIRECTION::UP, false, {4, 4, 3, 4}, false, {4, 4, 3, 4}, false, {4, 4, 3, 4}, -90.0f, CircleTarget::NONE, 0, {}},
    {3, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_3_2", DIRECTION::UP, false, {4, 5, 4, 4}, false, {2, 4, 3, 4, 4, 4, 5, 4, 6, 4, 4, 5}, false, {4, 5, 4, 4}, 90.0f, CircleTarget::NONE, 0, {}},
    {3, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_3_3", DIRECTION::UP, false, {6, 4, 6, 5}, false, {6, 4, 6, 5}, false, {6, 4, 6, 5}, 0.0f, CircleTarget::NONE, 0, {}},
    {5, 1, 0, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_5_1", DIRECTION::UP, false, {4, 3, 4, 4}, false, {4, 3, 4, 4}, false, {4, 3, 4, 4}, 0.0f, CircleTarget::NONE, 0, {}},
    {7, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_7_1", DIRECTION::DOWN, true, {}, false, {0, 0, 0, 1, 0, 2, 0, 3, 1, 0, 1, 1, 1, 2, 1, 3, 2, 0, 2, 1, 2, 2, 2, 3, 3, 0, 3, 1, 3, 2, 3, 3}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {7, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_7_2", DIRECTION::UP, false, {3, 0, 3, 1}, false, {2, 0, 3, 0, 4, 0, 3, 1}, false, {3, 1, 3, 0}, 90.0f, CircleTarget::NONE, 0, {}},
    {7, 3, 2, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_7_3", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {8, 1, 0, false, HIDE_CONDITION::POWERUP_SELLECTED, "TUTORIAL_12_1", DIRECTION::UP, false, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::POWERUP_BUTTON, 1, {1}},
    {8, 2, 1, true, HIDE_CONDITION::POWERUP_USED, "", DIRECTION::UP, false, {}, true, {}, true, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {9, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_9_1", DIRECTION::DOWN, true, {}, false, {2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 3, 3, 3, 4, 3, 5, 4, 2, 4, 3, 4, 4, 4, 5}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {9, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_9_2", DIRECTION::UP, false, {6, 5, 6, 6}, false, {5, 5, 6, 5, 7, 5, 6, 6}, false, {6, 6, 6, 5}, 90.0f, CircleTarget::NONE, 0, {}},
    {14, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_14_1", DIRECTION::DOWN, true, {}, false, {2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 3, 3, 3, 4, 3, 5, 4, 2, 4, 3, 4, 4, 4, 5, 5, 2, 5, 3, 5, 4, 5, 5}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {14, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_14_2", DIRECTION::UP, false, {5, 3, 5, 4, 5, 5, 6, 4}, false, {3, 3, 3, 4, 4, 3, 4, 4, 5, 3, 5, 4, 5, 5, 6, 4}, false, {6, 4, 5, 4}, 90.0f, CircleTarget::NONE, 0, {}},
    {15, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_15_1", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {19, 1, 0, false, HIDE_CONDITION::POWERUP_SELLECTED, "TUTORIAL_19_1", DIRECTION::UP, false, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::POWERUP_BUTTON, 2, {2}},
    {19, 2, 1, true, HIDE_CONDITION::POWERUP_USED, "", DIRECTION::UP, false, {}, true, {}, true, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {21, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_21_1", DIRECTION::DOWN, true, {}, false, {2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 3, 3, 3, 4, 3, 5, 4, 2, 4, 3, 4, 4, 4, 5, 5, 2, 5, 3, 5, 4, 5, 5}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {21, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_21_2", DIRECTION::UP, false, {4, 6, 4, 5}, false, {3, 4, 4, 4, 3, 5, 4, 5, 5, 5, 4, 6}, false, {4, 6, 4, 5}, -90.0f, CircleTarget::NONE, 0, {}},
    {21, 3, 2, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_21_3", DIRECTION::DOWN, true, {}, false, {2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 3, 3, 3, 4, 3, 5, 4, 2, 4, 3, 4, 4, 4, 5, 5, 2, 5, 3, 5, 4, 5, 5}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {25, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_25_1", DIRECTION::UP, true, {}, false, {5, 4}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {25, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_25_2", DIRECTION::UP, false, {6, 6, 6, 5}, false, {5, 4, 6, 3, 6, 4, 6, 5, 6, 6}, false, {6, 6, 6, 5}, 0.0f, CircleTarget::NONE, 0, {}},
    {25, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_25_3", DIRECTION::UP, false, {7, 1, 7, 2}, false, {7, 1, 7, 2, 7, 3, 7, 4, 6, 4}, false, {7, 1, 7, 2}, 0.0f, CircleTarget::NONE, 0, {}},
    {25, 4, 3, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_25_4", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {30, 1, 0, false, HIDE_CONDITION::POWERUP_SELLECTED, "TUTORIAL_30_1", DIRECTION::UP, false, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::POWERUP_BUTTON, 3, {3}},
    {30, 2, 1, true, HIDE_CONDITION::POWERUP_USED, "", DIRECTION::UP, false, {}, true, {}, true, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {40, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_40_1", DIRECTION::UP, true, {}, false, {2, 1, 2, 6, 5, 1, 5, 6}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {40, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_40_2", DIRECTION::UP, false, {4, 3, 4, 4}, false, {2, 4, 3, 4, 4, 4, 5, 4, 4, 3}, false, {4, 3, 4, 4}, -90.0f, CircleTarget::NONE, 0, {}},
    {40, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_40_3", DIRECTION::UP, false, {5, 2, 5, 3}, false, {5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6}, false, {5, 2, 5, 3}, 0.0f, CircleTarget::NONE, 0, {}},
    {40, 4, 3, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_40_4", DIRECTION::DOWN, false, {2, 7, 2, 6}, false, {0, 6, 1, 6, 2, 4, 2, 5, 2, 6, 2, 7}, false, {2, 7, 2, 6}, 0.0f, CircleTarget::NONE, 0, {}},
    {40, 5, 4, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_40_5", DIRECTION::DOWN, false, {1, 5, 1, 6}, false, {0, 6, 1, 6, 2, 6, 3, 6, 1, 5}, false, {1, 5, 1, 6}, -90.0f, CircleTarget::NONE, 0, {}},
    {40, 6, 5, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_40_6", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {45, 1, 0, false, HIDE_CONDITION::POWERUP_SELLECTED, "TUTORIAL_45_1", DIRECTION::UP, false, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::POWERUP_BUTTON, 4, {4}},
    {45, 2, 1, true, HIDE_CONDITION::POWERUP_USED, "", DIRECTION::UP, false, {}, true, {}, true, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {57, 1, 0, false, HIDE_CONDITION::POWERUP_SELLECTED, "TUTORIAL_57_1", DIRECTION::UP, false, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::POWERUP_BUTTON, 5, {5}},
    {57, 2, 1, true, HIDE_CONDITION::POWERUP_USED, "", DIRECTION::UP, false, {}, true, {}, true, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {101, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_101_1", DIRECTION::DOWN, true, {}, false, {2, 0, 3, 0, 4, 0, 2, 1, 3, 1, 4, 1, 2, 6, 3, 6, 4, 6, 2, 7, 3, 7, 4, 7}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {101, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_101_2", DIRECTION::DOWN, false, {3, 4, 3, 5}, false, {1, 5, 2, 5, 3, 5, 4, 5, 3, 4}, false, {3, 4, 3, 5}, -90.0f, CircleTarget::NONE, 0, {}},
    {101, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_101_3", DIRECTION::DOWN, false, {4, 5, 3, 5}, false, {1, 5, 2, 5, 3, 5, 4, 5}, false, {4, 5, 3, 5}, 90.0f, CircleTarget::NONE, 0, {}},
    {101, 4, 3, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_101_4", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {141, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_141_1", DIRECTION::DOWN, true, {}, false, {1, 2, 1, 3, 1, 4, 1, 5, 2, 2, 2, 3, 2, 4, 2, 5}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {141, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_141_2", DIRECTION::DOWN, false, {3, 5, 3, 4}, false, {2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 3, 3, 3, 4, 3, 5}, false, {3, 5, 3, 4}, 0.0f, CircleTarget::NONE, 0, {}},
    {221, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_221_1", DIRECTION::UP, true, {}, false, {3, 0, 3, 4, 6, 6, 7, 1}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {221, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_221_2", DIRECTION::DOWN, false, {3, 3, 4, 3}, false, {3, 3, 3, 4, 3, 5, 4, 3}, false, {4, 3, 3, 3}, 90.0f, CircleTarget::NONE, 0, {}},
    {221, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_221_3", DIRECTION::DOWN, false, {1, 4, 1, 5}, false, {1, 4, 1, 5, 1, 6, 1, 7}, false, {1, 4, 1, 5}, 0.0f, CircleTarget::NONE, 0, {}},
    {221, 4, 3, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_221_4", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {281, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_281_1", DIRECTION::UP, true, {}, false, {5, 0, 5, 1, 5, 2, 6, 0, 6, 1, 6, 2, 7, 0, 7, 1, 7, 2, 5, 5, 5, 6, 5, 7, 6, 5, 6, 6, 6, 7, 7, 5, 7, 6, 7, 7}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {281, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_281_2", DIRECTION::UP, false, {6, 4, 6, 5}, false, {5, 5, 5, 6, 5, 7, 6, 5, 6, 6, 6, 7, 7, 5, 7, 6, 7, 7, 6, 4}, false, {6, 4, 6, 5}, 0.0f, CircleTarget::NONE, 0, {}},
    {281, 3, 2, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_281_3", DIRECTION::UP, true, {}, false, {5, 6, 5, 7, 6, 6, 6, 7, 7, 6, 7, 7}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {281, 4, 3, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_281_4", DIRECTION::UP, false, {6, 5, 6, 6}, false, {5, 6, 5, 7, 6, 6, 6, 7, 7, 6, 7, 7, 6, 5}, false, {6, 5, 6, 6}, 0.0f, CircleTarget::NONE, 0, {}},
    {351, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_351_1", DIRECTION::UP, true, {}, false, {5, 0, 5, 1, 5, 2, 6, 0, 6, 1, 6, 2, 7, 0, 7, 1, 7, 2, 3, 5, 3, 6, 3, 7, 4, 5, 4, 6, 4, 7, 5, 5, 5, 6, 5, 7}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {386, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_386_1", DIRECTION::DOWN, true, {}, false, {2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 3, 3, 3, 4, 3, 5, 4, 2, 4, 3, 4, 4, 4, 5, 5, 2, 5, 3, 5, 4, 5, 5}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {386, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_386_2", DIRECTION::UP, false, {4, 5, 5, 5}, false, {4, 4, 4, 5, 4, 6, 5, 5}, false, {5, 5, 4, 5}, -90.0f, CircleTarget::NONE, 0, {}},
    {386, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_386_3", DIRECTION::UP, false, {4, 6, 4, 7}, false, {3, 6, 4, 6, 5, 6, 4, 7}, false, {4, 7, 4, 6}, 0.0f, CircleTarget::NONE, 0, {}},
    {386, 4, 3, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_386_4", DIRECTION::DOWN, true, {}, false, {}, false, NO_HAND, 0.0f, CircleTarget::FIRST_OBJECTIVE, 0, {}},
    {681, 1, 0, false, HIDE_CONDITION::MOUSE_CLICK, "TUTORIAL_681_1", DIRECTION::UP, true, {}, false, {3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 4, 1, 4, 2, 4, 3, 4, 4, 4, 5, 4, 6, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6}, false, NO_HAND, 0.0f, CircleTarget::NONE, 0, {}},
    {681, 2, 1, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_681_2", DIRECTION::DOWN, false, {2, 3, 3, 3}, false, {2, 3, 3, 2, 3, 3, 3, 4, 4, 2, 4, 3}, false, {2, 3, 3, 3}, -90.0f, CircleTarget::NONE, 0, {}},
    {681, 3, 2, false, HIDE_CONDITION::MAKE_MATCH, "TUTORIAL_681_3", DIRECTION::DOWN, false, {2, 3, 3, 3}, false, {2, 3, 3, 3, 3, 4, 3, 5, 4, 4, 4, 5}, false, {2, 3, 3, 3}, 90.0f, CircleTarget::NONE, 0, {}},
};

// Sentences by key. The key is an arbitrary label and must not be built from a level number: the
// step of level 8 uses TUTORIAL_12_1. Renaming a key here means renaming it in SCRIPT as well,
// since nothing checks the two against each other at compile time. The two TUTORIAL_COIN keys
// belong to no row of SCRIPT and are reached by key or through Texts(). Numbers inside a sentence,
// such as the 35,000 points of TUTORIAL_15_1, are plain text and do not follow a change of the
// level's goal. Some sentences contain a typographic apostrophe, so the file's encoding must be
// kept.
const std::vector<TutorialText> TEXTS = {
{"TUTORIAL_1_1", "Swap these tiles to match three identical animals"},
    {"TUTORIAL_1_2", "Now swap these: make matches horizontally and vertically"},
    {"TUTORIAL_1_3", "Match the specified number of animals to complete the level"},
    {"TUTORIAL_2_1", "Making a horizontal and vertical match at the same time creates a Super Animal: Bomb"},
    {"TUTORIAL_2_2", "Make a match using a bomb to set off an explosion!"},
    {"TUTORIAL_2_3", "Match four tiles to create a Super Animal which can pop a whole line of tiles"},
    {"TUTORIAL_2_4", "Make a match with a the Super Animal to wipe out all tiles in the direction of the arrows"},
    {"TUTORIAL_3_1", "Swap two Super Animals to combine their effects - no match is needed!"},
    {"TUTORIAL_3_2", "Match five tiles to create a rainbow gem"},
    {"TUTORIAL_3_3", "Swap a rainbow gem with any tile to destroy all matching tiles on the board!"},
    {"TUTORIAL_5_1", "Swap a rainbow gem with any Super Animal to apply that animal's effect to all animals of the same color"},
    {"TUTORIAL_7_1", "Some levels feature golden spaces"},
    {"TUTORIAL_7_2", "Match tiles over the golden spaces to clear them - some require more than one match"},
    {"TUTORIAL_7_3", "Clear all golden spaces to complete the level"},
    {"TUTORIAL_12_1", "You've earned the Hammer power! Tap it and then any single tile you want to remove"},
    {"TUTORIAL_9_1", "Cages prevent tiles from being swapped"},
    {"TUTORIAL_9_2", "Make a match using other tiles to break the cage; bigger cages require multiple matches"},
    {"TUTORIAL_14_1", "Goldsmith wants to stop you!"},
    {"TUTORIAL_14_2", "Make matches next to him to get rid of the Goldsmith!"},
    {"TUTORIAL_15_1", "This level requires you to earn 35,000 points to complete it"},
    {"TUTORIAL_19_1", "You've earned the Shuffle power! Tap it and then anywhere on the board to scramble all tiles"},
    {"TUTORIAL_21_1", "Uh oh, these golden spaces are frozen in ice!"},
    {"TUTORIAL_21_2", "Making matches next to a frozen tile will break the ice a little"},
    {"TUTORIAL_21_3", "Keep making matches until all the ice is removed"},
    {"TUTORIAL_25_1", "Fruit tiles can't be matched, but if you make them drop to the bottom row, they'll fall off the board"},
    {"TUTORIAL_25_2", "Match tiles underneath the fruit to make it drop down"},
    {"TUTORIAL_25_3", "One more match and you'll be able to collect the fruit!"},
    {"TUTORIAL_25_4", "Now do the same for the other two fruit tiles to complete the level"},
    {"TUTORIAL_30_1", "You've earned the Infuse power! Tap it and then any tile to add a power up to that tile"},
    {"TUTORIAL_40_1", "Hedgehogs are tricky, because you'll never get more of them than are on the board to begin with, which makes them hard to match"},
    {"TUTORIAL_40_2", "Bombs and Super Animals are the easiest way to get rid of hedgehogs. Try making one now."},
    {"TUTORIAL_40_3", "Set off the row destroyer to clear the hedgehogs"},
    {"TUTORIAL_40_4", "Let's create a bomb to get rid of this one"},
    {"TUTORIAL_40_5", "Set off the bomb to clear this hedgehog"},
    {"TUTORIAL_40_6", "Just one more to go. You're on your own for this one!"},
    {"TUTORIAL_45_1", "You've earned the Clone power! Tap it and any tile to create more tiles of that type"},
    {"TUTORIAL_57_1", "You've earned the Rainbow power! Tap it and then any tile to create a Rainbow Gem!"},
    {"TUTORIAL_101_1", "These golden tiles are trapped behind some rocks! You’ll need to remove those first."},
    {"TUTORIAL_101_2", "Rocks can only be destroyed by a Super Animal, so you’ll need to create one."},
    {"TUTORIAL_101_3", "Great! Now activate that Super Animal to destroy some of the rocks."},
    {"TUTORIAL_101_4", "Good job! Create more Super Animals to clear the rest of the rocks."},
    {"TUTORIAL_141_1", "There are some flowers on the board"},
    {"TUTORIAL_141_2", "Make matches next to flowers to collect them"},
    {"TUTORIAL_221_1", "This level features Mushrooms"},
    {"TUTORIAL_221_2", "Mushrooms can be matched with animals of the same color"},
    {"TUTORIAL_221_3", "Make matches with Mushrooms to collect them"},
    {"TUTORIAL_221_4", "Keep on collecting Mushrooms to complete the level"},
    {"TUTORIAL_281_1", "Look, ivy grows in the corners"},
    {"TUTORIAL_281_2", "Make matches next to ivy to remove it"},
    {"TUTORIAL_281_3", "Ivy might grow after your move"},
    {"TUTORIAL_281_4", "Remove ivy before it takes whole board"},
    {"TUTORIAL_351_1", "Thieves!"},
    {"TUTORIAL_386_1", "Some boards begin with a few green tiles"},
    {"TUTORIAL_386_2", "Including a green tile when making a match will turn the other tiles green as well"},
    {"TUTORIAL_386_3", "Try it again! The green tiles will keep on spreading."},
    {"TUTORIAL_386_4", "Keep on making more green tiles to complete the level"},
    {"TUTORIAL_681_1", "Oh Jellies! Sweet jellies are here!"},
    {"TUTORIAL_681_2", "Match frogs to remove green jellies"},
    {"TUTORIAL_681_3", "Match butterflies to remove red jellies"},
    {"TUTORIAL_COIN_1", "The coin appears on a random level each day. Move it to the bottom to collect it and earn gold."},
    {"TUTORIAL_COIN_2", "Be careful: If you fail, you’ll have to wait 24 hours to try again!"},
};
// clang-format on

} // namespace

// Gives the whole script in table order: levels ascending, and the steps of a level in the order
// they are numbered. RowsOf and ScriptedLevels both read the table through this method, so a
// change to what it returns reaches them too.
const std::vector<TutorialScriptRow>& TutorialScript::Rows()
{
    // Handed out by reference, without copying. RowsOf depends on this: it keeps addresses of the
    // elements, and those would dangle if Rows returned a temporary vector. The table is filled
    // during static initialization, so a static initializer in another source file must not count
    // on it being ready.
    return SCRIPT;
}

// Collects the steps of one level by scanning the full table. RowsOf(8) gives two pointers, the
// POWERUP_SELLECTED step and then the POWERUP_USED step. A level without a script, such as 4,
// gives an empty vector and no error, so a caller must test for that before taking the first step.
std::vector<const TutorialScriptRow*> TutorialScript::RowsOf(int level)
{
    // Holds pointers and not copies, so no row's cell lists are duplicated. The caller owns the
    // vector but not the rows, and must not delete them.
    std::vector<const TutorialScriptRow*> out;
    // The loop variable has to stay a reference. With a copy, the address taken below would be
    // that of a local that dies at the end of each pass.
    for (const TutorialScriptRow& row : Rows()) {
        // The scan goes on after the level's last row and does not stop at the first mismatch. A
        // row placed away from its group would therefore still be found here, though it would come
        // back in table position and not by its step number.
        if (row.level == level) {
            out.push_back(&row);
        }
    }
    return out;
}

// Lists each scripted level once, by comparing a row's level with the last one added. The rows
// begin 1, 1, 1, 2, 2, 2, 2, 3, which gives 1, 2, 3. This removes neighbouring repeats only, so it
// needs the rows of a level to be adjacent: a further row for level 1 placed after level 681 would
// put 1 in the result a second time.
std::vector<int> TutorialScript::ScriptedLevels()
{
    std::vector<int> out;
    for (const TutorialScriptRow& row : Rows()) {
        // The empty test must come first, because back() on an empty vector is undefined. It also
        // lets the first row in whatever its level is, so no special starting value is needed.
        if (out.empty() || out.back() != row.level) {
            out.push_back(row.level);
        }
    }
    // Ascending because the table is; nothing is sorted here. Level 4 and other numbers without
    // rows are simply absent, so an index into this list is not a level number: index 3 holds
    // level 5.
    return out;
}

// Gives the complete text table by reference, including the sentences no scripted step uses. This
// suits a caller that needs every key at once; for a single key, English does the search.
const std::vector<TutorialText>& TutorialScript::Texts() { return TEXTS; }

// Finds the sentence for a key by walking TEXTS from the top. The cost grows with the table, which
// is small, and a caller that needs a sentence every frame can keep the returned string.
std::string TutorialScript::English(const std::string& key)
{
    for (const TutorialText& t : TEXTS) {
        // The whole key must match, including case, so TUTORIAL_1_1 is not confused with
        // TUTORIAL_14_1. If a key were entered twice, the upper entry would win and the lower one
        // would never be returned.
        if (key == t.key) {
            return t.english;
        }
    }
    // An unknown key is not reported as an error. The caller gets an empty string, so a misspelled
    // key in a step shows up as absent text and not as a failure.
    return "";
}

// Tells whether a level is in the game's list of levels at which a powerup becomes available. The
// answer comes from Constans and not from SCRIPT, so adding or removing powerup steps in the table
// does not change it, and a level added to that list gets no tutorial steps by itself.
bool TutorialScript::IsPowerupLevel(int level)
{
    // std::find returns the end iterator when the value is absent, so being different from end
    // means the level is listed. A level of zero or below needs no check of its own: it is
    // compared like any other number.
    return std::find(Constans::powerupAvailableOnLevel.begin(), Constans::powerupAvailableOnLevel.end(), level) !=
           Constans::powerupAvailableOnLevel.end();
}
