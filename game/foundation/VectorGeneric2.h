#pragma once
// VectorGeneric2: a pair of values; as VectorGeneric2<int> it is a board cell, x the row and y the column.

template <typename T>
struct VectorGeneric2 {
    T x{};
    T y{};

    constexpr VectorGeneric2() = default;
    constexpr VectorGeneric2(T x, T y) : x(x), y(y) {}

    friend constexpr bool operator==(const VectorGeneric2&, const VectorGeneric2&) = default;
};
