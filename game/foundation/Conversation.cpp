/*
 * Runs a list of dialogue lines from one coroutine, which waits, fills the bubble a line names,
 * then sleeps for that line's time before the next. Bubble numbers count from 1, and a number
 * without a bubble is logged.
 */
#include "game/foundation/Conversation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/DialogueBox.h"

void Conversation::Start()
{
    // Timetable reads dialogues[0] unchecked, so an empty list must not start it.
    if (!dialogues.empty()) {
        StartRoutine(Timetable());
    }
}

DialogueBox* Conversation::BoxOf(const Dialogue& line) const
{
    if (line.box < 1 || line.box > static_cast<int>(dialogueBoxes.size()) || dialogueBoxes[line.box - 1] == nullptr) {
        engine::log::Error("Conversation '{}': no speech bubble {} for \"{}\"", GetGameObject()->Path(), line.box,
                           line.text);
        return nullptr;
    }
    return dialogueBoxes[line.box - 1];
}

engine::Routine Conversation::Timetable()
{
    co_await engine::WaitSeconds(startTime);
    actDialog = 0;
    const Dialogue& first = dialogues[0];
    extraDelay = first.extraDelay;
    if (DialogueBox* box = BoxOf(first)) {
        box->SetText(first.text);
        if (startTime > 0.0f) {
            box->Show();
        } else {
            box->ShowInstant();
        }
    }
    while (true) {
        // extraDelay belongs to the line now showing: 3 s plus an extra 2 s holds it for 5 s.
        co_await engine::WaitSeconds(dialogueShowTime + extraDelay);
        ++actDialog;
        if (actDialog >= static_cast<int>(dialogues.size())) {
            co_return;
        }
        const Dialogue& next = dialogues[static_cast<size_t>(actDialog)];
        const Dialogue& previous = dialogues[static_cast<size_t>(actDialog - 1)];
        // Set before the bubble test, so a line without a bubble still takes up its own time.
        extraDelay = next.extraDelay;
        DialogueBox* nextBox = BoxOf(next);
        DialogueBox* previousBox = BoxOf(previous);
        if (nextBox == nullptr) {
            continue;
        }
        if (next.box == previous.box) {
            nextBox->ChangeText(next.text);
        } else {
            nextBox->SetText(next.text);
            nextBox->Show();
            if (previousBox != nullptr) {
                previousBox->Hide();
            }
        }
    }
}
