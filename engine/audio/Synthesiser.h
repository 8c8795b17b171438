#pragma once
// Turns sound recipes into clips: every sound effect and music loop of the game is made here at start-up.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine::audio {

class Synthesiser {
public:
    // Deterministic: the same recipe gives the same samples (noise has a fixed seed).
    static AudioClip Make(const std::string& name, const SoundRecipe& recipe);
    // The clip's length in samples per channel, without making it.
    static size_t FrameCount(const SoundRecipe& recipe);
};

} // namespace engine::audio
