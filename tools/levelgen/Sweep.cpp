/*
 * Runs a job for a list of levels, spread over forked worker processes when more than one is asked
 * for. Run sends a worker one level number down a pipe and gets tagged messages back: seeds as
 * progress, then the result text. A result earns the worker its next level, and level 0 tells it
 * to stop. Because such a job runs in its own process, a crash there leaves the other workers
 * running.
 */
#include "tools/levelgen/Sweep.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set in a worker by WorkerLoop; in the parent it stays -1, which makes Progress do nothing there.
int progressFd = -1;

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t w = ::write(fd, p, size);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            return false;
        }
        p += w;
        size -= static_cast<size_t>(w);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size)
{
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t r = ::read(fd, p, size);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return false;
        }
        p += r;
        size -= static_cast<size_t>(r);
    }
    return true;
}

// Messages from a worker: 'S' + seed (progress), 'R' + length + text (a level's result).
void WorkerLoop(int in, int out, const Sweep::Job& job)
{
    progressFd = out;
    int level = 0;
    // Ends on level 0, on a closed pipe or on a failed write. The exit is _exit, so buffers and
    // exit handlers copied from the parent by fork do not run a second time.
    while (ReadAll(in, &level, sizeof level) && level > 0) {
        std::string result = job(level);
        const char tag = 'R';
        const uint64_t size = result.size();
        if (!WriteAll(out, &tag, 1) || !WriteAll(out, &size, sizeof size) || !WriteAll(out, result.data(), result.size())) {
            break;
        }
    }
    ::_exit(0);
}

// The parent's view of a worker. A level of 0 means none is in hand, seed is the last progress
// report and goes into the death message, and -1 marks a closed pipe end.
struct Worker {
    pid_t pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    int level = 0;
    uint64_t seed = 0;
};

} // namespace

void Sweep::Progress(uint64_t seed)
{
    if (progressFd >= 0) {
        const char tag = 'S';
        WriteAll(progressFd, &tag, 1);
        WriteAll(progressFd, &seed, sizeof seed);
    }
}

int Sweep::Cores()
{
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

bool Sweep::Run(const std::vector<int>& levels, int workers, const Job& job,
                const std::function<void(int, const std::string&)>& onResult, std::string& error)
{
    if (workers <= 1) {
        for (int level : levels) {
            onResult(level, job(level));
        }
        return true;
    }
    std::vector<Worker> pool;
    // No more workers than levels, so none starts idle; an empty list starts none and Run returns
    // true.
    for (int i = 0; i < workers && i < static_cast<int>(levels.size()); ++i) {
        int down[2];
        int up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) {
            error = fmt::format("no pipe: {}", std::strerror(errno));
            return false;
        }
        pid_t pid = ::fork();
        if (pid < 0) {
            error = fmt::format("no worker: {}", std::strerror(errno));
            return false;
        }
        if (pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            // A copy of an earlier worker's toWorker held here would keep that worker from seeing
            // end of file.
            for (const Worker& w : pool) {
                ::close(w.toWorker);
                ::close(w.fromWorker);
            }
            WorkerLoop(down[0], up[1], job);
        }
        ::close(down[0]);
        ::close(up[1]);
        // The child's ends are closed before the next fork. If up[1] stayed open here or in a
        // later child, a dead worker would not show as end of file.
        pool.push_back({pid, down[1], up[0], 0, 0});
    }
    size_t next = 0;
    auto hand = [&](Worker& w) {
        int level = next < levels.size() ? levels[next++] : 0;
        w.level = level;
        w.seed = 0;
        WriteAll(w.toWorker, &level, sizeof level);
        if (level == 0) {
            ::close(w.toWorker);
            w.toWorker = -1;
        }
    };
    for (Worker& w : pool) {
        hand(w);
    }
    bool ok = true;
    size_t busy = pool.size();
    while (busy > 0) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : pool) {
            if (w.fromWorker >= 0) {
                fds.push_back({w.fromWorker, POLLIN, 0});
                owners.push_back(&w);
            }
        }
        if (fds.empty()) {
            break;
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = fmt::format("poll: {}", std::strerror(errno));
            ok = false;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            // A worker that has exited may raise POLLHUP without POLLIN, so the hang-up has to
            // lead to a read as well.
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            Worker& w = *owners[i];
            char tag = 0;
            bool alive = ReadAll(w.fromWorker, &tag, 1);
            if (alive && tag == 'S') {
                alive = ReadAll(w.fromWorker, &w.seed, sizeof w.seed);
            } else if (alive && tag == 'R') {
                uint64_t size = 0;
                std::string text;
                alive = ReadAll(w.fromWorker, &size, sizeof size);
                if (alive) {
                    text.resize(size);
                    alive = ReadAll(w.fromWorker, text.data(), size);
                }
                if (alive) {
                    // Results arrive in the order the levels finish. hand overwrites w.level, so
                    // it has to come second.
                    onResult(w.level, text);
                    hand(w);
                }
            }
            if (!alive) {
                // End of file at level 0 is the normal finish. Otherwise the level is lost and is
                // not given to another worker.
                if (w.level != 0) {
                    error += fmt::format("worker {} died on level {} seed {}\n", w.pid, w.level, w.seed);
                    ok = false;
                }
                ::close(w.fromWorker);
                w.fromWorker = -1;
                if (w.toWorker >= 0) {
                    ::close(w.toWorker);
                    w.toWorker = -1;
                }
                --busy;
            }
        }
    }
    for (Worker& w : pool) {
        int status = 0;
        ::waitpid(w.pid, &status, 0);
    }
    return ok;
}
