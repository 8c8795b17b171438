#pragma once
// Mixed into a component that takes a clip's events: the animation player on the same object calls
// it with the event's name when the clip's time passes the event.

#include <string>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

} // namespace engine
