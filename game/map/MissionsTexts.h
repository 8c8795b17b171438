#pragma once
// MissionsTexts: the texts of each mission type, through the localisation service: the English text
// in English, else the current table's translation of the text's key.

#include <functional>
#include <string>
#include <string_view>

class MissionsTexts {
public:
    MissionsTexts() = delete;

    // (key, English text) → the text to show.
    using Localizer = std::function<std::string(std::string_view key, std::string_view english)>;
    // The localisation service sets this at start-up; until then the English text is shown.
    static void SetLocalizer(Localizer localizer);

    // The mission's title on one line (reminders, loss warnings); "" for a type outside 1 to 9.
    static std::string TitleNoSpaceing(int type);

private:
    static std::string Localize(std::string_view key, std::string_view english);
};
