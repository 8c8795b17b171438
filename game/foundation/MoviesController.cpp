/*
 * Update polls the current movie's `canSwitch` and then either starts a slide to the next movie or
 * ends the intro. A slide runs `per` from 0 to 1 over several frames, and `switching` blocks
 * another advance until it lands. `finish` makes the ending a one-time step.
 */
#include "game/foundation/MoviesController.h"

#include "engine/core/GameObject.h"
#include "game/foundation/Fader.h"
#include "game/foundation/IntroSceneController.h"
#include "game/foundation/Library.h"
#include "game/foundation/SwitchMovie.h"
#include "game/services/AnalyticsManager.h"

void MoviesController::Update()
{
    if (actMovie >= 0 && actMovie < static_cast<int>(movies.size()) && movies[static_cast<size_t>(actMovie)] != nullptr &&
        movies[static_cast<size_t>(actMovie)]->canSwitch && !switching && !finish) {
        if (actMovie + 1 < static_cast<int>(movies.size())) {
            per = 0.0f;
            dPer = 1.0f;
            ++actMovie;
            // The next movie is activated before the slide, so it is already there while the strip
            // moves.
            if (SwitchMovie* next = movies[static_cast<size_t>(actMovie)]) {
                next->GetGameObject()->SetActive(true);
            }
            switching = true;
        } else {
            finish = true;
            EndIntro();
        }
    }
    if (switching) {
        per = Library::UpdatePer(per, dPer, slideSpeed);
        if (moviesContainer != nullptr) {
            // `actMovie` is already the new index here: for movie 2 the strip goes from x = -16 to
            // -32, and `per` = 0.25 puts it at -20.
            float from = -MOVIE_SPACING * static_cast<float>(actMovie - 1);
            float to = -MOVIE_SPACING * static_cast<float>(actMovie);
            engine::Transform& t = moviesContainer->GetTransform();
            engine::Vec3 p = t.LocalPosition();
            t.SetLocalPosition({from + (to - from) * per, 0.0f, p.z});
        }
        if (per == dPer) {
            switching = false;
        }
    }
}

void MoviesController::EndIntro()
{
    IntroSceneController* intro = IntroSceneController::instance;
    // `exiting` is shared through the intro's controller, so the end is logged and the map
    // requested only if no other exit has begun.
    if (intro != nullptr && intro->exiting) {
        return;
    }
    if (intro != nullptr) {
        intro->exiting = true;
    }
    AnalyticsManager::LogIntroEnd();
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene("Map");
    }
}
