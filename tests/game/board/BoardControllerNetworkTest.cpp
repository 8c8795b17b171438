// The board's hooks for the move network: the input picture, the move numbers both ways, the
// sample file, the ranked move, and boards too large for the network.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/board/BoardController.h"
#include "game/devtools/NeuralNetManager.h"
#include "game/support/BoardFixture.h"
#include "support/QuietLog.h"

namespace {

using Rows = std::vector<std::string>;

// An 8 x 8 board of bushes (they count for no colour) with the listed cells set.
Rows Board(int dim, std::initializer_list<std::tuple<int, int, const char*>> cells, const char* fill = "451")
{
    // Cells not listed keep the fill, so a test names only the pieces it cares about.
    std::vector<std::vector<std::string>> grid(static_cast<size_t>(dim), std::vector<std::string>(static_cast<size_t>(dim), fill));
    for (const auto& [r, c, v] : cells) {
        grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = v;
    }
    Rows rows;
    for (const auto& row : grid) {
        std::string line;
        for (const auto& v : row) {
            line += (line.empty() ? "" : " ") + v;
        }
        rows.push_back(line);
    }
    return rows;
}

// Returns the indexes of the non-zero entries in rising order and fails the test if one is not
// exactly 1.0, so comparing index lists checks the whole vector.
std::vector<int> Ones(const std::vector<double>& v)
{
    std::vector<int> ones;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != 0.0) {
            EXPECT_EQ(v[i], 1.0);
            ones.push_back(static_cast<int>(i));
        }
    }
    return ones;
}

// Points the streaming-assets folder at a fresh temporary folder for one test.
class SampleFolder {
public:
    // The settings in force are saved before the body replaces them, because the destructor puts
    // them back. The process id in the name keeps test processes running side by side out of each
    // other's folder.
    SampleFolder() : previous(engine::Application::Settings())
    {
        folder = std::filesystem::temp_directory_path() / ("boardnet-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::ApplicationSettings settings = previous;
        settings.streamingAssetsDir = folder.string();
        engine::Application::Configure(settings);
    }
    ~SampleFolder()
    {
        engine::Application::Configure(previous);
        std::filesystem::remove_all(folder);
    }
    // If no sample was written the file does not open, getline fails at once and the list is
    // empty, so a test can check that nothing was stored.
    std::vector<std::string> Lines() const
    {
        std::ifstream in(folder / "datasets.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::filesystem::path folder;

private:
    engine::ApplicationSettings previous;
};

} // namespace

TEST(BoardControllerNetworkTest, MoveNumbersBothWays)
{
    struct Case {
        int r1, c1, r2, c2;
        std::optional<int> index;
    };
    // Moves along a row come first, seven to a row: row x 7 + left column, so (3, 4)-(3, 5) is 21
    // + 4 = 25. Moves down a column start at 56: 56 + upper row x 8 + column, so (2, 6)-(3, 6) is
    // 56 + 16 + 6 = 78. Swapping the two cells gives the same number; a diagonal pair or a cell
    // with itself has none.
    const Case cases[] = {
        {3, 4, 3, 5, 25}, {3, 5, 3, 4, 25}, {2, 6, 3, 6, 78}, {0, 0, 1, 0, 56}, {7, 6, 7, 7, 55}, {6, 7, 7, 7, 111},
        {0, 0, 1, 1, std::nullopt}, {4, 4, 4, 4, std::nullopt},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(BoardController::NetworkMoveIndex(k.r1, k.c1, k.r2, k.c2), k.index) << k.r1 << k.c1 << k.r2 << k.c2;
    }
    EXPECT_EQ(BoardController::NetworkMoveCells(55), (std::array<int, 4>{7, 6, 7, 7}));
    EXPECT_EQ(BoardController::NetworkMoveCells(56), (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(BoardController::NetworkMoveCells(78), (std::array<int, 4>{2, 6, 3, 6}));
    EXPECT_EQ(BoardController::NetworkMoveCells(111), (std::array<int, 4>{6, 7, 7, 7}));
    // Each of the 112 numbers must survive the trip to cells and back, so no two can share a move.
    for (int i = 0; i < 112; ++i) {
        auto m = BoardController::NetworkMoveCells(i);
        EXPECT_EQ(BoardController::NetworkMoveIndex(m[0], m[1], m[2], m[3]), i);
    }
}

TEST(BoardControllerNetworkTest, InputPictureByColourRowAndColumn)
{
    struct Case {
        const char* name;
        int dim;
        Rows rows;
        std::vector<int> ones;
    };
    // An index is (colour - 1) x cells on the board + row x width + column, the colour being the
    // id's last digit: 306 at (7, 7) gives 5 x 64 + 63 = 383, the last input. On the 5 x 5 board a
    // colour takes 25 entries, so colour 2 at (4, 4) lands on 25 + 24 = 49 and the rest stays
    // zero.
    const Case cases[] = {
        {"plain, liner and bomb count for their colour", 8, Board(8, {{1, 2, "3"}, {0, 0, "102"}, {7, 7, "306"}}),
            {64, 2 * 64 + 1 * 8 + 2, 5 * 64 + 63}},
        {"rainbows, hedgehogs, bushes count nowhere", 8, Board(8, {{0, 1, "401"}, {0, 2, "7"}, {4, 4, "_"}}), {}},
        {"hedgehogs only: all zero", 8, Board(8, {}, "7"), {}},
        {"a smaller board's blocks follow each other", 5, Board(5, {{1, 2, "1"}, {4, 4, "2"}}), {1 * 5 + 2, 25 + 24}},
    };
    for (const Case& k : cases) {
        BoardController board;
        LoadBoard(board, k.rows);
        auto inputs = board.GetNetworkNetInputData();
        ASSERT_TRUE(inputs) << k.name;
        EXPECT_EQ(inputs->size(), 384u);
        EXPECT_EQ(Ones(*inputs), k.ones) << k.name;
    }
}

TEST(BoardControllerNetworkTest, TwoSamplesAppendFourLines)
{
    SampleFolder folder;
    engine::log::Capture log;
    BoardController board;
    LoadBoard(board, Board(8, {{3, 4, "1"}, {3, 5, "2"}}));
    ASSERT_TRUE(board.AddNeuralNetworkDataSet(*board.GetTile(3, 4), *board.GetTile(3, 5)));
    // The first swap is not played on the board, so both samples carry the same picture and differ
    // only in their target line.
    ASSERT_TRUE(board.AddNeuralNetworkDataSet(*board.GetTile(2, 6), *board.GetTile(3, 6)));
    EXPECT_FALSE(board.AddNeuralNetworkDataSet(*board.GetTile(0, 0), *board.GetTile(1, 1)));
    EXPECT_TRUE(log.Contains("Add dataset - move: 25"));
    EXPECT_TRUE(log.Contains("Add dataset - move: 78"));
    EXPECT_TRUE(log.Contains("Forbidden move"));
    std::vector<std::string> lines = folder.Lines();
    ASSERT_EQ(lines.size(), 4u) << "the forbidden pair writes nothing";
    // 384 digits with 383 separators and none at the end, so digits sit at even positions. The
    // ones are colour 1 at (3, 4), index 28, and colour 2 at (3, 5), index 64 + 29 = 93.
    std::string inputs(384 * 2 - 1, ';');
    for (size_t i = 0; i < 384; ++i) {
        inputs[2 * i] = i == 3 * 8 + 4 || i == 64 + 3 * 8 + 5 ? '1' : '0';
    }
    EXPECT_EQ(lines[0], inputs);
    EXPECT_EQ(lines[2], inputs);
    auto target = [](size_t one) {
        std::string s(112 * 2 - 1, ';');
        for (size_t i = 0; i < 112; ++i) {
            s[2 * i] = i == one ? '1' : '0';
        }
        return s;
    };
    EXPECT_EQ(lines[1], target(25));
    EXPECT_EQ(lines[3], target(78));
}

TEST(BoardControllerNetworkTest, RankedMovesAndRefusedRanks)
{
    QuietLog quiet;
    NeuralNetwork::NeuralNet& net = NeuralNetManager::instance().Net();
    NeuralNetwork::Layer& out = net.Layers().back();
    // Zero weights leave the ranking to the biases, whatever the board shows. These rise from -0.5
    // at output 0 to 0.61 at output 111, and output 40 is then lifted above them all.
    std::fill(out.weights.begin(), out.weights.end(), 0.0);
    for (size_t j = 0; j < out.bias.size(); ++j) {
        out.bias[j] = static_cast<double>(j) * 0.01 - 0.5; // output 111 highest, 0 lowest
    }
    out.bias[40] = 2.0;
    BoardController board;
    LoadBoard(board, Board(8, {}));
    // Ranks count from 1 for the highest output: 40 comes first, 111 second, and 0 last at rank
    // 112. Ranks 0 and 113 fall outside and give no move.
    EXPECT_EQ(board.GetMoveFromNeuralNet(1), BoardController::NetworkMoveCells(40));
    EXPECT_EQ(board.GetMoveFromNeuralNet(2), (std::array<int, 4>{6, 7, 7, 7}));
    EXPECT_EQ(board.GetMoveFromNeuralNet(112), (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(board.GetMoveFromNeuralNet(0), std::nullopt);
    EXPECT_EQ(board.GetMoveFromNeuralNet(113), std::nullopt);
}

TEST(BoardControllerNetworkTest, ABoardLargerThanEightIsRefusedWithOneLine)
{
    SampleFolder folder;
    QuietLog quiet;
    engine::log::Capture log;
    BoardController board;
    LoadBoard(board, Board(9, {{8, 7, "1"}, {8, 8, "2"}}));
    EXPECT_FALSE(board.GetNetworkNetInputData());
    // The two cells are neighbours, so it is the board's size that refuses them and not a
    // forbidden pair.
    EXPECT_FALSE(board.AddNeuralNetworkDataSet(*board.GetTile(8, 7), *board.GetTile(8, 8)));
    EXPECT_FALSE(board.GetMoveFromNeuralNet(1));
    size_t refusals = 0;
    // Three calls were refused above, but the message may be logged just once for the loaded
    // board.
    for (const auto& [level, line] : log.Lines()) {
        refusals += line.find("does not fit the move network") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1u) << "one line per level";
    EXPECT_TRUE(folder.Lines().empty());
}
