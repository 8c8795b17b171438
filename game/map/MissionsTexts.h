#pragma once
// MissionsTexts: the texts of each mission type, through the localisation service: the English text
// in English (and while no localisation manager exists), else the current table's translation of
// the text's key.

#include <string>
#include <string_view>

// Responsibility: the mission texts by type.
class MissionsTexts {
public:
    MissionsTexts() = delete;

    // The mission's title on one line (reminders, loss warnings); "" for a type outside 1 to 9.
    static std::string TitleNoSpaceing(int type);

private:
    static std::string Localize(std::string_view key, std::string_view english);
};
