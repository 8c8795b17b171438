#pragma once
// SwitchMovie: says when an intro movie may be left: a set time after the movie starts.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Responsibility: the earliest moment one intro movie may be left.
class SwitchMovie : public engine::Component {
public:
    float nextMovieTime = 1.0f;
    bool canSwitch = false;

    std::string TypeName() const override { return "SwitchMovie"; }

protected:
    void Start() override { StartRoutine(WaitForSwitch()); }

private:
    engine::Routine WaitForSwitch()
    {
        co_await engine::WaitSeconds(nextMovieTime);
        canSwitch = true;
    }
};
