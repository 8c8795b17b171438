#pragma once
// Ready-made motions, so every window and caption of the game moves alike: a pop-in, a fall from
// above with a small bounce, a fade-out, a pulse. Each returns a clip under the given name that moves
// the object at `path` (empty: the player's own object); alpha tracks act on its sprite, image, label
// or opacity group.

#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

class ClipLibrary {
public:
    // Scale 0 to a slight overshoot and back to 1, fading in.
    static AnimationClip PopIn(const std::string& name, const std::string& path = "", float seconds = 0.3f);
    // Falls `distance` (local units, or canvas units for UI) from above to 0, bouncing once, fading in.
    static AnimationClip FallDown(const std::string& name, const std::string& path = "", float distance = 400,
                                  float seconds = 0.45f);
    // Shrinks a little while fading out.
    static AnimationClip FadeOut(const std::string& name, const std::string& path = "", float seconds = 0.25f);
    // A looping beat: scale 1 to 1 + amount and back.
    static AnimationClip Pulse(const std::string& name, const std::string& path = "", float amount = 0.1f,
                               float period = 0.8f);
};

} // namespace engine::anim
