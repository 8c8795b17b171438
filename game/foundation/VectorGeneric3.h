/*
 * Holds three values that start value-initialized (0 for numbers) and compare equal only when all
 * three match.
 */
#pragma once
// VectorGeneric3: three values of one type.

template <typename T>
struct VectorGeneric3 {
    T x{};
    T y{};
    T z{};

    constexpr VectorGeneric3() = default;
    constexpr VectorGeneric3(T x, T y, T z) : x(x), y(y), z(z) {}

    friend constexpr bool operator==(const VectorGeneric3&, const VectorGeneric3&) = default;
};
