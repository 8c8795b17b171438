#include "game/foundation/MyScrollRect.h"

#include "engine/ui/RectTransform.h"

void MyScrollRect::SetVerticalNormalizedPositionDirty(float value)
{
    SetVerticalNormalizedPosition(value);
    if (content != nullptr) {
        // The content's resulting place becomes its anchored position, laid out now.
        content->LayoutNow();
    }
}
