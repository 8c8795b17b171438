#pragma once
// Dialogue: one line of an intro movie's conversation: the bubble it is shown in, its text and the
// extra time it stays.

#include <string>

struct Dialogue {
    // 1-based index of the conversation's speech bubble.
    int box = 1;
    // English as set in the scene; replaced by the translation.
    std::string text;
    // Seconds added to this line's showing time.
    float extraDelay = 0.0f;
};
