// The trainer: damaged sample lines skipped, the line check and board symmetries, and the same
// samples and seed giving the same weight file, which the game's network loads.

#include <gtest/gtest.h>

#include "game/board/BoardController.h"
#include "game/devtools/NeuralNet.h"
#include "game/devtools/NeuralNetTrainer.h"
#include "support/QuietLog.h"

using NeuralNetwork::NeuralNetTrainer;
using NeuralNetwork::Sample;

namespace {

// Joins `count` values with ";" and puts a 1 at each listed index: Line(4, {1}) gives "0;1;0;0".
// No separator follows the last value, and an index at or past `count` has no effect.
std::string Line(size_t count, std::initializer_list<size_t> ones)
{
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        bool one = std::find(ones.begin(), ones.end(), i) != ones.end();
        s += (i == 0 ? "" : ";") + std::string(one ? "1" : "0");
    }
    return s;
}

// Colour k (1 to 6) at (r, c).
uint16_t At(int k, int r, int c) { return static_cast<uint16_t>((k - 1) * 64 + r * 8 + c); }

} // namespace

TEST(NeuralNetTrainerTest, DamagedSamplesAreSkippedAndCounted)
{
    // A sample is a pair of lines: 384 inputs (6 colours times 64 cells), then 112 moves with a
    // single 1.
    std::string good = Line(384, {0, 70}) + "\n" + Line(112, {25}) + "\n";
    struct Case {
        const char* name;
        std::string text;
        size_t samples;
        size_t skipped;
    };
    // The skipped count is in lines, not samples. A bad input line takes its move line with it, so
    // one damaged pair counts 2, while the lone cut-off line counts 1.
    const Case cases[] = {
        {"two good samples, CRLF", good + Line(384, {}) + "\r\n" + Line(112, {111}) + "\r\n", 2, 0},
        {"a run killed mid-append", good + Line(384, {1}).substr(0, 300), 1, 1},
        {"a short input line, then good ones", Line(383, {}) + "\n" + Line(112, {0}) + "\n" + good, 1, 2},
        {"a value other than 0 or 1", Line(384, {}).replace(0, 1, "2") + "\n" + Line(112, {3}) + "\n" + good, 1, 2},
        {"no move or two", Line(384, {}) + "\n" + Line(112, {}) + "\n" + Line(384, {}) + "\n" + Line(112, {1, 2}) + "\n", 0, 4},
    };
    for (const Case& k : cases) {
        std::vector<Sample> samples;
        EXPECT_EQ(NeuralNetTrainer::ParseSamples(k.text, samples), k.skipped) << k.name;
        EXPECT_EQ(samples.size(), k.samples) << k.name;
    }
    std::vector<Sample> samples;
    NeuralNetTrainer::ParseSamples(good, samples);
    // A parsed sample keeps the indices of the ones, not the whole line. Index 70 is colour 2 at
    // (0, 6), since 1 * 64 + 0 * 8 + 6 = 70.
    EXPECT_EQ(samples[0], (Sample{{0, 70}, 25}));
}

TEST(NeuralNetTrainerTest, LinesAndSymmetries)
{
    // Reds at (3, 0), (3, 2), (3, 3) and a blue at (3, 1): swapping (3, 0) with (3, 1) lines up three.
    std::vector<uint16_t> ones{At(3, 3, 0), At(5, 3, 1), At(3, 3, 2), At(3, 3, 3)};
    std::sort(ones.begin(), ones.end());
    // The result is dereferenced unchecked, so the two cells must be a pair that has an index. An
    // 8 by 8 board has 56 sideways and 56 up-down neighbour swaps, which makes the 112 moves.
    int move = *BoardController::NetworkMoveIndex(3, 0, 3, 1);
    EXPECT_TRUE(NeuralNetTrainer::MakesLine(ones, move));
    EXPECT_FALSE(NeuralNetTrainer::MakesLine(ones, *BoardController::NetworkMoveIndex(3, 2, 3, 3))) << "same colours";
    EXPECT_FALSE(NeuralNetTrainer::MakesLine(ones, *BoardController::NetworkMoveIndex(2, 1, 3, 1))) << "an empty cell";
    auto lines = NeuralNetTrainer::LineMoves(ones);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), true), 1);

    Sample sample{ones, move};
    std::array<int, 6> colours{0, 1, 2, 3, 4, 5};
    // A square has eight symmetries. The move has to be carried along with the cells, or the
    // transformed swap would no longer line up three.
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        Sample t = NeuralNetTrainer::Transform(sample, symmetry, colours);
        EXPECT_TRUE(NeuralNetTrainer::MakesLine(t.ones, t.move)) << symmetry;
    }
    // Columns mirrored: the swap of (3, 0)-(3, 1) becomes (3, 6)-(3, 7).
    EXPECT_EQ(NeuralNetTrainer::Transform(sample, 2, colours).move, *BoardController::NetworkMoveIndex(3, 6, 3, 7));
    // Entry i gives the new zero-based colour: colour 3 is entry 2, which holds 5, so the red at
    // (3, 0) becomes colour 6. Symmetry 0 leaves the cells in place, hence the unchanged move.
    Sample recoloured = NeuralNetTrainer::Transform(sample, 0, {2, 0, 5, 1, 3, 4});
    EXPECT_EQ(recoloured.move, move);
    EXPECT_TRUE(std::find(recoloured.ones.begin(), recoloured.ones.end(), At(6, 3, 0)) != recoloured.ones.end());
}

TEST(NeuralNetTrainerTest, SameSamplesAndSeedSameFileAndTheGameLoadsIt)
{
    QuietLog quiet;
    std::vector<Sample> samples;
    for (int i = 0; i < 40; ++i) {
        samples.push_back({{At(1, 0, 0), At(2, 0, 1), At(1, 0, 2), At(1, 0, 3), static_cast<uint16_t>(100 + i)}, 0});
    }
    NeuralNetwork::TrainOptions options;
    options.epochs = 2;
    // Each call builds a fresh trainer, so equal text shows that nothing depends on the run before
    // it.
    auto train = [&] {
        NeuralNetTrainer trainer(16, 2, options);
        trainer.Train(samples);
        return trainer.WriteNetwork({"a", "b", "c", "d", "e", "f", "g"});
    };
    std::string first = train();
    EXPECT_EQ(train(), first);
    // The sizes must agree with the file: 16 and 2 repeat the trainer's arguments, 384 and 112 are
    // the line lengths.
    NeuralNetwork::NeuralNet net(384, 16, 112, 2);
    std::string error;
    EXPECT_TRUE(net.LoadNetworkText(first, error)) << error;
}
