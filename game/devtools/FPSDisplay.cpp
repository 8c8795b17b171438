/*
 * Feeds the unscaled duration of the current frame into the running average, then rewrites the
 * label from that average and the screen size.
 */
#include "game/devtools/FPSDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Screen.h"

std::string FPSDisplay::Text(int width, int height, float deltaTime)
{
    // 0.01667 s becomes 166.7, rounds to 167 and prints as 16.7 ms.
    double ms = std::round(static_cast<double>(deltaTime) * 10000.0) / 10.0; // half away from zero
    double fps = deltaTime > 0.0f ? std::round(1.0 / static_cast<double>(deltaTime)) : 0.0;
    return fmt::format("{}x{} {:.1f} ms ({:.0f} fps)", width, height, ms, fps);
}

void FPSDisplay::Update()
{
    Step(engine::Time::UnscaledDeltaTime());
    if (label != nullptr) {
        label->SetText(Text(engine::Screen::Width(), engine::Screen::Height(), deltaTime));
    }
}
