#include "game/level/PointsLabel.h"

#include <algorithm>
#include <string>

#include "engine/text/TextLabel.h"

void PointsLabel::SetImmediately(int points)
{
    target = points;
    shown = points;
    Show();
}

void PointsLabel::Update()
{
    if (shown == target) {
        return;
    }
    shown = shown < target ? std::min(shown + STEP, target) : target;
    Show();
}

void PointsLabel::Show()
{
    if (label != nullptr) {
        label->text = std::to_string(shown);
    }
}
