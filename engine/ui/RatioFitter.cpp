/*
 * Rewrites the anchors and size delta of a rectangle so that the layout step after it yields the
 * wanted ratio; a ratio of zero or less counts as 1.
 */
#include "engine/ui/RatioFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void RatioFitter::ControlLayout(RectTransform& rect, Rect parent)
{
    float ratio = aspectRatio > 0 ? aspectRatio : 1.0f;
    switch (mode) {
    case AspectMode::NONE:
        return;
    case AspectMode::WIDTH_CONTROLS_HEIGHT: {
        float w = (rect.anchorMax.x - rect.anchorMin.x) * parent.width + rect.sizeDelta.x;
        // The anchors' share is taken off, as layout adds it back: width 200, ratio 2 and
        // full-height anchors in a 300 high parent give 100 - 300 = -200.
        rect.sizeDelta.y = w / ratio - (rect.anchorMax.y - rect.anchorMin.y) * parent.height;
        return;
    }
    case AspectMode::HEIGHT_CONTROLS_WIDTH: {
        float h = (rect.anchorMax.y - rect.anchorMin.y) * parent.height + rect.sizeDelta.y;
        rect.sizeDelta.x = h * ratio - (rect.anchorMax.x - rect.anchorMin.x) * parent.width;
        return;
    }
    case AspectMode::FIT_IN_PARENT:
    case AspectMode::ENVELOPE_PARENT: {
        bool fit = mode == AspectMode::FIT_IN_PARENT;
        float w = parent.width;
        float h = parent.height;
        float byWidth = w / ratio;
        // For ratio 1 in a 400 by 300 parent, fitting gives 300 by 300 and enveloping 400 by 400.
        float height = fit ? std::min(h, byWidth) : std::max(h, byWidth);
        float width = height * ratio;
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.anchoredPosition = {0, 0};
        rect.sizeDelta = {width - w, height - h};
        return;
    }
    }
}

} // namespace engine
