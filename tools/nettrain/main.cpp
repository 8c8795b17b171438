// nettrain: trains the move network on recorded sample files and writes the weight file.
//   nettrain --out FILE [--seed N] [--epochs N] [--batch N] [--rate R] [--momentum M] [--adaptive|--plain-steps] [--augment none|symmetry|colours] [--targets recorded|lines] [--source TEXT] SAMPLES...
// The sample files are read in the order given; the same files and options give the same weights.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/devtools/NeuralNetManager.h"
#include "game/devtools/NeuralNetTrainer.h"

namespace {

// Prints the reason and the flag summary to stderr and hands back 2, so main can leave with
// "return Usage(...)". Exit code 2 thus marks a bad command line, while failures after parsing
// return 1.
int Usage(const char* why)
{
    std::fprintf(stderr,
                 "nettrain: %s\nusage: nettrain --out FILE [--seed N] [--epochs N] [--batch N] [--rate R] [--momentum M] [--adaptive|--plain-steps] [--augment none|symmetry|colours] [--targets recorded|lines] "
                 "[--source TEXT] SAMPLES...\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    NeuralNetwork::TrainOptions options;
    std::string out;
    std::string source = "recorded samples";
    std::vector<std::string> files;
    // stoull, stoi and stod throw when the text has no leading number or the number is out of
    // range. The checks below throw from the same std::exception family, so one handler turns them
    // into the usage text.
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // Takes the argument after the flag and moves i, captured by reference, onto it, so
            // the loop does not read it again. With "--seed 7 a.txt", i goes from 1 to 2 here and
            // the loop's own ++i lands on a.txt at 3.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) {
                    throw std::invalid_argument(a + " needs a value");
                }
                return argv[++i];
            };
            if (a == "--out") {
                out = value();
            } else if (a == "--seed") {
                options.seed = std::stoull(value());
            } else if (a == "--epochs") {
                options.epochs = std::stoi(value());
            } else if (a == "--batch") {
                // A batch below 1 is raised to 1, so "--batch 0" trains with batches of one
                // sample.
                options.batch = std::max(1, std::stoi(value()));
            } else if (a == "--rate") {
                options.learningRate = std::stod(value());
            } else if (a == "--momentum") {
                options.momentum = std::stod(value());
            } else if (a == "--adaptive" || a == "--plain-steps") {
                // Both flags set the same option, so the last one on the command line wins.
                options.adaptive = a == "--adaptive";
            } else if (a == "--targets") {
                std::string v = value();
                if (v != "recorded" && v != "lines") {
                    throw std::invalid_argument("--targets takes recorded or lines");
                }
                options.targets = v == "recorded" ? NeuralNetwork::TrainOptions::Targets::RECORDED
                                                  : NeuralNetwork::TrainOptions::Targets::LINES;
            } else if (a == "--augment") {
                std::string v = value();
                if (v != "none" && v != "symmetry" && v != "colours") {
                    throw std::invalid_argument("--augment takes none, symmetry or colours");
                }
                options.augment = v == "none"       ? NeuralNetwork::TrainOptions::Augment::NONE
                                  : v == "symmetry" ? NeuralNetwork::TrainOptions::Augment::SYMMETRY
                                                    : NeuralNetwork::TrainOptions::Augment::COLOURS;
            } else if (a == "--source") {
                source = value();
            } else if (a.starts_with("--")) {
                // Has to stay below the known flags: what still starts with two dashes here is
                // refused, not taken for a sample file.
                return Usage(("unknown flag " + a).c_str());
            } else {
                files.push_back(a);
            }
        }
    } catch (const std::exception& e) {
        return Usage(e.what());
    }
    // Checked before the samples are read and trained on, so a forgotten --out costs no training
    // time.
    if (out.empty() || files.empty()) {
        return Usage("--out and at least one sample file are needed");
    }
    std::vector<NeuralNetwork::Sample> samples;
    size_t skipped = 0;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        // One unreadable file ends the run with nothing written, whereas damaged lines inside a
        // readable file are only counted.
        if (!in) {
            std::fprintf(stderr, "nettrain: %s can't be read\n", f.c_str());
            return 1;
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        // The files share one sample vector and one running count of skipped lines; both totals go
        // into the header.
        skipped += NeuralNetwork::NeuralNetTrainer::ParseSamples(buffer.str(), samples);
    }
    // Nine samples stop the run here, ten go on to training.
    if (samples.size() < 10) {
        std::fprintf(stderr, "nettrain: only %zu good samples (%zu lines skipped)\n", samples.size(), skipped);
        return 1;
    }
    // The layer sizes come from the same constants as the shape line in the header and the check
    // network below, so the three agree.
    NeuralNetwork::NeuralNetTrainer trainer(NeuralNetManager::hiddenSize, NeuralNetManager::numHiddenLayers, options);
    // The steady clock does not jump when the system time is set. Only Train falls between the two
    // readings.
    auto start = std::chrono::steady_clock::now();
    trainer.Train(samples);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Both evaluations must follow Train to describe the trained weights. The held-out figures go
    // into the weight file, the training ones only to the console.
    NeuralNetwork::Figures held = trainer.Evaluate(trainer.HeldOut());
    NeuralNetwork::Figures train = trainer.Evaluate(trainer.Training());
    size_t recordedLines = 0;
    // Counts how often the recorded moves themselves make a line, as a yardstick for the network's
    // own share on the same boards.
    for (const auto& s : trainer.HeldOut()) {
        recordedLines += NeuralNetwork::NeuralNetTrainer::MakesLine(s.ones, s.move) ? 1 : 0;
    }
    // Order and count matter: the first entry promises seven lines, and entries 4 (samples) and 6
    // (held-out figures) are printed by index at the end. Adding or moving an entry means changing
    // those too.
    std::vector<std::string> header{
        "format: move network weights, text; after these seven lines one line per neuron (hidden layers, then outputs): bias;weights in input order",
        fmt::format("shape: {}-{}x{}-{} sigmoid", NeuralNetManager::inputSize, NeuralNetManager::numHiddenLayers,
                    NeuralNetManager::hiddenSize, NeuralNetManager::outputSize),
        "tool: tools/nettrain/make-network (nettrain: Glorot start, cross-entropy per output, mini-batch gradient descent)",
        fmt::format("seed: {}", options.seed),
        fmt::format("samples: {} from {}, {} damaged lines skipped; {} trained, {} held out", samples.size(), source, skipped,
                    trainer.Training().size(), trainer.HeldOut().size()),
        fmt::format("epochs: {}, batch {}, learning rate {}, {}{}{}", options.epochs, options.batch, options.learningRate,
                    options.adaptive ? std::string("adaptive moments") : fmt::format("momentum {}", options.momentum),
                    options.augment == NeuralNetwork::TrainOptions::Augment::NONE       ? ", no augmentation"
                    : options.augment == NeuralNetwork::TrainOptions::Augment::SYMMETRY ? ", mirrored and turned boards"
                                                                                         : ", mirrored and turned boards in shuffled colours",
                    options.targets == NeuralNetwork::TrainOptions::Targets::LINES ? ", targets: every swap that lines up three"
                                                                                  : ", targets: the recorded move"),
        fmt::format("held-out: {} boards, best move makes a line {:.1f}%, is the recorded move {:.1f}%, loss {:.4f}", held.boards,
                    held.lineShare * 100.0, held.recordedShare * 100.0, held.loss),
    };
    std::string text = trainer.WriteNetwork(header);
    {
        // The text goes to a side file first, net.txt.tmp for net.txt, so a failed write leaves an
        // earlier weight file under the final name untouched.
        std::ofstream file(out + ".tmp", std::ios::binary | std::ios::trunc);
        file << text;
        // Closing flushes what is still buffered and sets the fail state if that goes wrong, so
        // the test must come after it.
        file.close();
        if (!file) {
            std::fprintf(stderr, "nettrain: %s can't be written\n", out.c_str());
            return 1;
        }
    }
    std::rename((out + ".tmp").c_str(), out.c_str());
    // The written file, read back the way the game reads it.
    NeuralNetwork::NeuralNet check(NeuralNetManager::inputSize, NeuralNetManager::hiddenSize, NeuralNetManager::outputSize,
                                   NeuralNetManager::numHiddenLayers);
    std::string error;
    // A refusal gives exit code 1, and the figures below are not printed.
    if (!check.LoadNetworkText(text, error)) {
        std::fprintf(stderr, "nettrain: the written file does not load: %s\n", error.c_str());
        return 1;
    }
    // Training samples times epochs: 900 samples over 20 epochs count as 18000 boards.
    double boardsSeen = static_cast<double>(trainer.Training().size()) * options.epochs;
    std::printf("%s\n", header[4].c_str());
    std::printf("%s\n", header[6].c_str());
    // With no held-out boards the last share prints as 0.0 instead of dividing by zero; 45
    // line-making moves on 50 boards print as 90.0%.
    std::printf("training: best move makes a line %.1f%%, recorded %.1f%%; recorded moves on held-out boards make a line %.1f%%\n",
                train.lineShare * 100.0, train.recordedShare * 100.0,
                trainer.HeldOut().empty() ? 0.0 : 100.0 * static_cast<double>(recordedLines) / static_cast<double>(trainer.HeldOut().size()));
    // The floor of 1e-9 seconds keeps the rate finite if the clock shows no time passed.
    std::printf("trained %.0f boards in %.1f s (%.0f samples/s); wrote %s (%zu bytes)\n", boardsSeen, seconds,
                boardsSeen / std::max(seconds, 1e-9), out.c_str(), text.size());
    return 0;
}
