/*
 * Moves a shown number toward a target and writes it at a fixed width.
 */
#include "game/level/PointsLabel.h"

#include <algorithm>

#include "engine/text/TextLabel.h"

void PointsLabel::SetImmediately(int count)
{
    actValue = count;
    realValue = count;
    Show();
}

std::string PointsLabel::Text(int value) const
{
    std::string digits = std::to_string(value);
    const auto width = static_cast<size_t>(std::max(prefferedChars, 0));
    // With six characters, 42 becomes "000042" and 1234567 becomes "999999".
    if (digits.size() < width) {
        return std::string(width - digits.size(), '0') + digits;
    }
    if (digits.size() > width) {
        return std::string(width, '9');
    }
    return digits;
}

void PointsLabel::Update()
{
    // One step a frame however long the frame was.
    actValue = std::min(actValue + step, realValue);
    Show();
}

void PointsLabel::Show()
{
    if (label == nullptr) {
        return;
    }
    std::string text = Text(actValue);
    // Leaves the label untouched while its text is unchanged.
    if (label->text != text) {
        label->text = text;
    }
}
