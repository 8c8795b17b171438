#pragma once
// Library: small stateless helpers shared by the whole game: the frame-rate independent progress step,
// durations to steps, flight curves, random picks from lists, membership tests and lists as text.

#include <string>
#include <string_view>
#include <vector>

#include <type_traits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/foundation/Array2D.h"
#include "game/foundation/VectorGeneric2.h"
#include "game/foundation/VectorGeneric3.h"

class Library {
public:
    Library() = delete;

    // Moves per toward dPer by sPer (a step per frame at 60 fps) scaled by the frame time, landing
    // exactly on dPer. A step that is not finite (TimeToPerStep of 0 ms) arrives at once.
    static float UpdatePer(float per, float dPer, float sPer);
    // The same with an explicit frame time in seconds.
    static float UpdatePer(float per, float dPer, float sPer, float deltaTime);

    // The step that takes UpdatePer from 0 to 1 in `time` milliseconds at `fps`; infinite for 0.
    static float TimeToPerStep(int time, float fps);

    // Control point of a curved flight from a to b: the midpoint pushed sideways by half the
    // distance, to the side chosen by dir (+1 or -1), at depth z.
    static engine::Vec3 MiddleOnCircle(engine::Vec2 a, engine::Vec2 b, float z, float dir);

    // One coordinate of the quadratic Bézier curve from a to b with control m; b from per 1 on.
    static float UpdateBezier(float a, float b, float m, float per);

    // A uniformly drawn element; the type's default for an empty list.
    template <typename T>
    static T RandFromList(const std::vector<T>& list)
    {
        if (list.empty())
            return T{};
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // A random element other than `without`, as far as 100 draws allow; 0 for an empty list.
    static int RandFromIntListWithout(const std::vector<int>& list, int without);

    // True when `value` equals any of the following arguments; false with none.
    template <typename T, typename... Rest>
    static bool IsOneOf(const T& value, const Rest&... rest)
    {
        return ((value == rest) || ...);
    }

    template <typename Container, typename T>
    static bool ArrayContains(const Container& array, const T& value)
    {
        for (const auto& element : array)
            if (element == value)
                return true;
        return false;
    }

    // The elements' texts joined by the separator, none after the last.
    template <typename Container>
    static std::string ArrayToString(const Container& array, std::string_view separator)
    {
        return fmt::format("{}", fmt::join(array, separator));
    }

    template <typename T>
    static std::string ListToString(const std::vector<T>& list, std::string_view separator)
    {
        return ArrayToString(list, separator);
    }

    // Every element row by row with "|" between them; booleans as 1 and 0.
    template <typename T>
    static std::string Array2DToString(const Array2D<T>& array)
    {
        std::string text;
        bool first = true;
        for (int r = 0; r < array.Rows(); ++r) {
            for (int c = 0; c < array.Columns(); ++c) {
                if (!first)
                    text += '|';
                first = false;
                if constexpr (std::is_same_v<T, bool>)
                    text += array(r, c) ? '1' : '0';
                else
                    text += fmt::format("{}", array(r, c));
            }
        }
        return text;
    }
};
