#pragma once
// Array2D: a rectangular grid of values indexed (row, column), stored row by row as level files hold it.

#include <cstddef>
#include <vector>

template <typename T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& value = T())
        : rowCount(rows > 0 ? rows : 0), columnCount(columns > 0 ? columns : 0),
          cells(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount), value)
    {
    }

    int Rows() const { return rowCount; }
    int Columns() const { return columnCount; }
    bool Empty() const { return cells.empty(); }
    bool Contains(int row, int column) const
    {
        return row >= 0 && row < rowCount && column >= 0 && column < columnCount;
    }

    // Unchecked, like any array index; use Contains first for positions from outside.
    decltype(auto) operator()(int row, int column) { return cells[Index(row, column)]; }
    decltype(auto) operator()(int row, int column) const { return cells[Index(row, column)]; }

    // The values row by row ([r, c] at r * Columns() + c).
    const std::vector<T>& Values() const { return cells; }
    std::vector<T>& Values() { return cells; }

    friend bool operator==(const Array2D&, const Array2D&) = default;

private:
    size_t Index(int row, int column) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(columnCount) + static_cast<size_t>(column);
    }

    int rowCount = 0;
    int columnCount = 0;
    std::vector<T> cells;
};
