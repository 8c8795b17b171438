#pragma once
// Sweep: runs one job per level on worker processes, one level at a time per worker. The engine, the
// board and the level keep process-wide singletons, so the workers are forked processes, not threads.
// Results depend only on the level, never on the number of workers.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Responsibility: handing levels to worker processes and collecting what they send back.
class Sweep {
public:
    Sweep() = delete;

    // A worker's job: the result of one level as text. It may call Progress to name the seed it plays.
    using Job = std::function<std::string(int level)>;

    // Runs `job` for every level on `workers` processes (1: in this process). `onResult` sees each
    // result in the order they arrive. A worker that dies fails the sweep with its level and last seed
    // in `error`; the other results are kept.
    static bool Run(const std::vector<int>& levels, int workers, const Job& job,
                    const std::function<void(int level, const std::string& result)>& onResult, std::string& error);

    // Called inside a job before each play: a crash is then reported with this seed.
    static void Progress(uint64_t seed);

    // The cores of this machine.
    static int Cores();
};
