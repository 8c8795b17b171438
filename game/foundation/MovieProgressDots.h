#pragma once
// MovieProgressDots: a row of dots, one per intro movie, the current one bright and larger, so the
// player sees how much of the story is left.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}
class MoviesController;

// Responsibility: shows which intro movie plays.
class MovieProgressDots : public engine::Component {
public:
    MoviesController* movies = nullptr;
    std::vector<engine::SpriteRenderer*> dots;

    std::string TypeName() const override { return "MovieProgressDots"; }

protected:
    void Update() override;

private:
    int shown = -1;
};
