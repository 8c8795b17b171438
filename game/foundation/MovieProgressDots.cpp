/*
 * Polls the controller's current movie index and repaints the dots only when it differs from the
 * one last shown.
 */
#include "game/foundation/MovieProgressDots.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/MoviesController.h"

void MovieProgressDots::Update()
{
    // `shown` starts at -1, so index 0 also counts as a change and gets painted.
    if (movies == nullptr || movies->actMovie == shown) {
        return;
    }
    shown = movies->actMovie;
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] == nullptr) {
            continue;
        }
        // With `shown` = 2, dots 0 and 1 get alpha 0.75, dot 2 the highlight, later ones 0.3.
        bool current = static_cast<int>(i) == shown;
        bool seen = static_cast<int>(i) < shown;
        dots[i]->color = current ? engine::Color::FromBytes(255, 206, 60)
                                 : engine::Color(1, 1, 1, seen ? 0.75f : 0.3f);
        float s = current ? 1.35f : 1.0f;
        dots[i]->GetTransform().SetLocalScale({s, s, 1});
    }
}
