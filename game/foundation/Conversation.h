#pragma once
// Conversation: the lines of one intro movie, shown one at a time in the movie's speech bubbles on a
// timetable that starts with the movie: a wait, then each line for its showing time; the last line
// stays on screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/foundation/Dialogue.h"

class DialogueBox;

// Responsibility: the timetable of one movie's dialogue lines.
class Conversation : public engine::Component {
public:
    std::vector<Dialogue> dialogues;
    std::vector<DialogueBox*> dialogueBoxes;
    float startTime = 1.0f;
    float dialogueShowTime = 3.0f;

    int actDialog = 0;
    float extraDelay = 0.0f;

    std::string TypeName() const override { return "Conversation"; }

protected:
    void Start() override;

private:
    engine::Routine Timetable();
    // The bubble of a line; null (logged) when the line names a bubble the movie lacks.
    DialogueBox* BoxOf(const Dialogue& line) const;
};
