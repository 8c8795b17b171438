/*
 * Turns a pin object's name into label text: Awake parses the name and stores the number, then
 * Apply hands it to the label if one is attached.
 */
#include "game/map/MapLevelNumber.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"

int MapLevelNumber::ParseName(const std::string& name)
{
    static const std::string prefix = "Level (";
    // The prefix has 7 characters, so the 8 characters of "Level ()" are refused here, while
    // "Level (12)" leaves "12".
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 || name.back() != ')') {
        return 0;
    }
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    // Six digits stop at 999999, which keeps the sum below within int.
    if (digits.empty() || digits.size() > 6) {
        return 0;
    }
    int value = 0;
    for (char c : digits) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

void MapLevelNumber::Awake()
{
    int number = ParseName(GetGameObject()->Name());
    if (number <= 0) {
        engine::log::Error("Map: the pin '{}' is not named 'Level (N)'; its label is left as it is", GetGameObject()->Name());
        text.clear();
    } else {
        text = std::to_string(number);
    }
    Apply();
}

void MapLevelNumber::Apply()
{
    if (textContainer != nullptr && !text.empty()) {
        textContainer->SetText(text);
    }
}
