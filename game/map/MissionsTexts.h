#pragma once
// MissionsTexts: the texts of each mission type, through the localisation service: the English text
// in English (and while no localisation manager exists), else the current table's translation of
// the text's key.

#include <string>
#include <string_view>

#include "game/foundation/Enumerations.h"

// Responsibility: the mission texts by type.
class MissionsTexts {
public:
    MissionsTexts() = delete;

    // The mission's name as the windows set it (may hold a line break); "" outside 1 to 9.
    static std::string Title(int type);
    // The mission's title on one line (reminders, loss warnings); "" for a type outside 1 to 9.
    static std::string TitleNoSpaceing(int type);
    // What the mission asks, with its colour tags; "" outside 1 to 9.
    static std::string Descryption(int type);
    // The warning of the loss-aversion panels, naming the mission.
    static std::string LossAversionInfo(int type);
    // The caution of a level that adds nothing: 0, 1 or 2; "" otherwise.
    static std::string CautionText(int caution);
    // A reward's caption: coins their count, unlimited lives "45m" or "1h", several items "x3",
    // a single item nothing.
    static std::string RewardLabel(MISSION_REWARD_TYPE type, int value);

private:
    static std::string Localize(std::string_view key, std::string_view english);
};

// Responsibility: the colour of each mission type's counter.
class MissionsColors {
public:
    struct Rgba {
        unsigned char r, g, b, a;
        friend bool operator==(const Rgba&, const Rgba&) = default;
    };
    // Types outside 1 to 9 take the first type's colour.
    static Rgba CounterColor(int type);
};
