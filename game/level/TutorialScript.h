#pragma once
// TutorialScript: the in-level tutorial as a table, one row per tip of the 23 scripted levels, and the
// English text of every tutorial key. The tutorial builds its tips from these rows; the tests and the
// level checker read the same rows.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/foundation/Enumerations.h"

// Which interface element a tip circles.
enum class CircleTarget : int { NONE, FIRST_OBJECTIVE, POWERUP_BUTTON };

// One scripted tip: the columns of the script, cells as flat (r, c) pairs.
struct TutorialScriptRow {
    int level = 0;
    int tip = 0;
    // The tip shown before this one (0: none).
    int shownAfter = 0;
    bool showEvenWhenBoardIsBusy = false;
    HIDE_CONDITION closesOn = HIDE_CONDITION::MOUSE_CLICK;
    // The text's key ("" for a tip without text).
    const char* key = "";
    DIRECTION side = DIRECTION::UP;
    bool tapHint = false;
    std::vector<int> reactingCells;
    bool allCellsReact = false;
    std::vector<int> cutOutCells;
    bool wholeBoardCutOut = false;
    // Start cell and end cell of the hand's gesture; {-1, -1, -1, -1} for no hand.
    std::array<int, 4> hand{-1, -1, -1, -1};
    float handAngle = 0.0f;
    CircleTarget circle = CircleTarget::NONE;
    // The power-up button circled (1..5).
    int circleIndex = 0;
    std::vector<int> reactingPowerups;

    bool HasHand() const { return hand[0] >= 0; }
};

struct TutorialText {
    const char* key;
    const char* english;
};

// Responsibility: the tutorial's script and texts, as read-only tables.
class TutorialScript {
public:
    static constexpr int BOARD_SIZE = 8;
    static constexpr int COIN_TIP_1 = 1000;
    static constexpr int COIN_TIP_2 = 1001;

    static const std::vector<TutorialScriptRow>& Rows();
    // The rows of one level in script order (none for a level without a script).
    static std::vector<const TutorialScriptRow*> RowsOf(int level);
    static std::vector<int> ScriptedLevels();
    static const std::vector<TutorialText>& Texts();
    // The English text of a key; "" for an unknown key.
    static std::string English(const std::string& key);
    // Levels that introduce a power-up: their tips run once, on the first attempt.
    static bool IsPowerupLevel(int level);
};
