// The board's hooks for the move-predicting network: its numeric picture of the board, training
// samples appended to a text file, and the network's ranked move.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/board/BoardController.h"
#include "game/devtools/NeuralNetManager.h"

// Turns the board into inputs for the move network, stores swaps as training samples and reads the
// network's outputs back as swaps. GetNetworkNetInputData feeds both paths:
// AddNeuralNetworkDataSet pairs its values with a swap number, while RankedNetworkMoves runs them
// through the network and decodes each output into cells. For neighbouring cells NetworkMoveIndex
// and NetworkMoveCells are inverses and must change together, or samples and ranked moves would
// stop meaning the same swaps. An oversized board gives nullopt or false on both paths, and
// networkRefusalLogged keeps the warning from repeating.
bool BoardController::FitsNetwork()
{
    if (boardDim <= NETWORK_MAX_DIM) {
        return true;
    }
    if (!networkRefusalLogged) {
        networkRefusalLogged = true;
        engine::log::Warning("BoardController: a {0}x{0} board does not fit the move network (8x8 at most): no samples "
                             "or network moves on this level",
                             boardDim);
    }
    return false;
}

std::optional<std::vector<double>> BoardController::GetNetworkNetInputData()
{
    if (!FitsNetwork()) {
        return std::nullopt;
    }
    std::vector<double> values(NETWORK_INPUTS, 0.0);
    // One look at each cell: a piece sets at most one input, in its colour's block.
    const int d = boardDim;
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            Tile* t = GetTile(r, c);
            if (t == nullptr || !t->chip || t->chip->id > 399) {
                continue;
            }
            int k = t->chip->id % 100;
            if (k >= 1 && k <= 6) {
                // Blocks are packed by the board's actual size: a piece 203 at (1, 2) has k = 3,
                // so it sets input 2 * 64 + 8 + 2 = 138 on an 8x8 board but 2 * 49 + 7 + 2 = 107
                // on a 7x7 one.
                values[static_cast<size_t>((k - 1) * d * d + r * d + c)] = 1.0;
            }
        }
    }
    return values;
}

std::optional<int> BoardController::NetworkMoveIndex(int r1, int c1, int r2, int c2)
{
    if (r1 == r2 && c1 == c2) {
        return std::nullopt;
    }
    if (r1 == r2) {
        // A row holds 7 side-by-side swaps, numbered by their left cell: (2, 3)-(2, 4) gives 7 * 2
        // + 3 = 17 in either order.
        return 7 * r1 + std::min(c1, c2);
    }
    if (c1 == c2) {
        // Vertical swaps follow the 56 horizontal ones, numbered by their upper cell: (2, 3)-(3,
        // 3) gives 56 + 8 * 2 + 3 = 75.
        return 56 + 8 * std::min(r1, r2) + c1;
    }
    return std::nullopt;
}

std::array<int, 4> BoardController::NetworkMoveCells(int index)
{
    if (index <= 55) {
        return {index / 7, index % 7, index / 7, index % 7 + 1};
    }
    // Undoes the vertical numbering: 75 leaves j = 19, hence (2, 3)-(3, 3). The divisors are
    // fixed, so boardDim plays no part in the result.
    int j = index - 56;
    return {j / 8, j % 8, j / 8 + 1, j % 8};
}

bool BoardController::AddNeuralNetworkDataSet(const Tile& t1, const Tile& t2)
{
    std::optional<int> move = NetworkMoveIndex(t1.r, t1.c, t2.r, t2.c);
    if (!move) {
        engine::log::Info("Forbidden move");
        return false;
    }
    std::optional<std::vector<double>> inputs = GetNetworkNetInputData();
    if (!inputs) {
        return false;
    }
    if (*move < 0 || *move >= NETWORK_OUTPUTS) {
        engine::log::Warning("BoardController: swap ({}, {})-({}, {}) has no network output: no sample", t1.r, t1.c, t2.r, t2.c);
        return false;
    }
    engine::log::Info("Add dataset - move: {}", *move);
    std::string text;
    text.reserve(2 * (NETWORK_INPUTS + NETWORK_OUTPUTS) + 2);
    for (size_t i = 0; i < inputs->size(); ++i) {
        text += i == 0 ? "" : ";";
        text += fmt::format("{}", (*inputs)[i]);
    }
    text += '\n';
    for (int i = 0; i < NETWORK_OUTPUTS; ++i) {
        text += i == 0 ? "" : ";";
        text += i == *move ? '1' : '0';
    }
    text += '\n';
    std::filesystem::path folder = engine::Application::StreamingAssetsPath();
    std::error_code ec;
    // The error code is not looked at here; if the folder is missing, the open below fails and the
    // check on the stream reports it.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path path = folder / "datasets.txt";
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.close();
    // Tested after close, because a buffered write may fail only when it is flushed.
    if (!out) {
        engine::log::Error("BoardController: the sample could not be appended to {}", path.string());
        return false;
    }
    return true;
}

std::optional<std::vector<std::array<int, 4>>> BoardController::RankedNetworkMoves()
{
    std::optional<std::vector<double>> inputs = GetNetworkNetInputData();
    if (!inputs) {
        return std::nullopt;
    }
    std::vector<double> outputs = NeuralNetManager::instance().Compute(*inputs);
    if (outputs.size() < static_cast<size_t>(NETWORK_OUTPUTS)) {
        engine::log::Error("BoardController: the network gave {} outputs, {} are needed", outputs.size(), NETWORK_OUTPUTS);
        return std::nullopt;
    }
    long atLeastOne = std::count_if(outputs.begin(), outputs.begin() + NETWORK_OUTPUTS, [](double v) { return v >= 1.0; });
    engine::log::Info("{}", atLeastOne);
    std::array<int, NETWORK_OUTPUTS> order{};
    std::iota(order.begin(), order.end(), 0);
    // Ascending by value; equal values keep output order, so a rank always names the same move.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return outputs[static_cast<size_t>(a)] < outputs[static_cast<size_t>(b)]; });
    std::vector<std::array<int, 4>> ranked;
    ranked.reserve(NETWORK_OUTPUTS);
    for (int rank = 1; rank <= NETWORK_OUTPUTS; ++rank) {
        // The sort is ascending, so rank 1 takes the last entry, the highest output. Among equal
        // outputs the one with the higher number therefore ranks first.
        ranked.push_back(NetworkMoveCells(order[static_cast<size_t>(NETWORK_OUTPUTS - rank)]));
    }
    return ranked;
}

std::optional<std::array<int, 4>> BoardController::GetMoveFromNeuralNet(int index)
{
    if (index < 1 || index > NETWORK_OUTPUTS) {
        engine::log::Warning("BoardController: network rank {} refused (1 to {})", index, NETWORK_OUTPUTS);
        return std::nullopt;
    }
    std::optional<std::vector<std::array<int, 4>>> ranked = RankedNetworkMoves();
    if (!ranked) {
        return std::nullopt;
    }
    // Ranks count from 1 while the list counts from 0; the range check above keeps this in bounds,
    // since a returned list has NETWORK_OUTPUTS entries.
    return (*ranked)[static_cast<size_t>(index - 1)];
}
