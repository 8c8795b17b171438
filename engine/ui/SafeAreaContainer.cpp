/*
 * Turns the safe area into anchors that are fractions of the screen: a 100 pixel bottom inset on a
 * 1000 pixel high screen makes anchorMin.y 0.1.
 */
#include "engine/ui/SafeAreaContainer.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void SafeAreaContainer::ControlLayout(RectTransform& rect, Rect)
{
    Rect safe = Screen::SafeArea();
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    rect.anchorMin = {safe.x / w, safe.y / h};
    rect.anchorMax = {safe.XMax() / w, safe.YMax() / h};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
}

} // namespace engine
