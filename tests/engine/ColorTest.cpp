#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Math.h"

namespace {

// Colours computed from game values (gradients above 1, a 0/0 fade) must give valid bytes.
TEST(ColorTest, ToByteClampsAndTreatsNanAsZero)
{
    const std::pair<float, int> cases[] = {{-1.0f, 0},  {0.0f, 0},   {0.5f, 128},
                                           {1.0f, 255}, {1.7f, 255}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(engine::Color::ToByte(value), expected) << value;
    }
}

} // namespace
