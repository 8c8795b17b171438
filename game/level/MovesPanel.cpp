#include "game/level/MovesPanel.h"

#include <string>

#include "engine/text/TextLabel.h"

void MovesPanel::Set(int moves)
{
    if (moves == shown) {
        return;
    }
    shown = moves;
    if (label != nullptr) {
        label->text = std::to_string(moves);
    }
}
