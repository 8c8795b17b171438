#pragma once
// MoviesController: plays the intro's strip of movies one after another. When the current movie may
// be left it activates the next one and slides the strip 16 units to it; after the last movie it
// ends the intro in the map, unless the skip has already done so.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class SwitchMovie;

// Responsibility: the order and the slides of the intro movies, and the intro's natural end.
class MoviesController : public engine::Component {
public:
    static constexpr float MOVIE_SPACING = 16.0f;

    // In playing order; the first is active when the scene starts, the others inactive.
    std::vector<SwitchMovie*> movies;
    // The object moved to slide the strip.
    engine::GameObject* moviesContainer = nullptr;
    float slideSpeed = 0.05f;

    int actMovie = 0;
    float per = 0.0f;
    float dPer = 0.0f;
    bool switching = false;
    bool finish = false;

    std::string TypeName() const override { return "MoviesController"; }

protected:
    void Update() override;

private:
    void EndIntro();
};
