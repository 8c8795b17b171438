#pragma once
// A rectangular grid stored row-major ([row, column], the last index fastest), as the level
// records' two-dimensional arrays are laid out in the stream.

#include <cstddef>
#include <vector>

namespace platform::nrbf {

template <class T>
class Grid {
public:
    using Storage = std::vector<T>;

    Grid() = default;
    Grid(int rows, int columns, const T& fill = T{})
        : rows(rows), columns(columns), cells(static_cast<size_t>(rows) * static_cast<size_t>(columns), fill)
    {
    }

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    bool Empty() const { return cells.empty(); }

    typename Storage::reference operator()(int row, int column) { return cells[Index(row, column)]; }
    typename Storage::const_reference operator()(int row, int column) const { return cells[Index(row, column)]; }

    // Row-major cells, Rows() * Columns() of them.
    Storage& Cells() { return cells; }
    const Storage& Cells() const { return cells; }

    void Reset(int newRows, int newColumns, const T& fill = T{})
    {
        rows = newRows;
        columns = newColumns;
        cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), fill);
    }

    bool operator==(const Grid& other) const = default;

private:
    int rows = 0;
    int columns = 0;
    Storage cells;

    size_t Index(int row, int column) const { return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column); }
};

} // namespace platform::nrbf
