#pragma once
// The peak resident memory of a piece of work done by a fresh process of this benchmark binary.
// A process that has started threads (Qt starts some once a window is shown) cannot be forked
// safely: the child can wait forever on a lock one of those threads held at the fork. So the
// binary starts itself again with a hidden argument that names the work and the fixture the
// parent passes on (the folder of a database it has already filled, say). The new process sets
// that fixture up, starts its high-water mark again from what it then holds, does the work and
// writes its peak on its standard output.
//
//   bool openRows(const FreshProcessArgs& args) { ...open the database in args[0]... }
//   const FreshProcessWork Nothing("nothing", openRows, [] {});
//   const FreshProcessWork HeldRows("held-rows", openRows, [] { auto rs = db_OpenRecordset(sql); });
//
//   const double start = Nothing.peakResidentBytes({folder});   // in a benchmark
//   const double held = HeldRows.peakResidentBytes({folder});
//   state.counters["above_start_MB"] = (held - start) / 1e6;
//
// Before it runs the benchmarks, the binary's main hands a child over to its work (the widget
// benchmarks' main does so after it has made the application object):
//
//   if (const std::optional<int> exitCode = RunFreshProcessWork(argc, argv))
//       return *exitCode;
#include "PeakMemory.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

using FreshProcessArgs = std::vector<std::string>;

class FreshProcessWork {
public:
    // False when the fixture could not be set up: the child then fails and the parent gets -1.
    using Setup = std::function<bool(const FreshProcessArgs&)>;
    using Work = std::function<void()>;

    // Defined at namespace scope, so that a child finds the work by its name before main runs
    // any benchmark.
    FreshProcessWork(std::string name, Setup setup, Work work)
        : m_name(std::move(name)), m_setup(std::move(setup)), m_work(std::move(work))
    {
        works()[m_name] = this;
    }
    FreshProcessWork(const FreshProcessWork&) = delete;
    FreshProcessWork& operator=(const FreshProcessWork&) = delete;

    // The highest resident size a fresh process reached doing the work after setting up the
    // fixture from `args`; -1 when it could not be measured (the process failed or ran past
    // `timeoutSeconds`).
    double peakResidentBytes(const FreshProcessArgs& args, int timeoutSeconds = 300) const;

    static const char* flag() { return "--fresh-process-work="; }
    static FreshProcessWork* find(const std::string& name)
    {
        const auto it = works().find(name);
        return it == works().end() ? nullptr : it->second;
    }

    // The child's side: sets up, does the work and returns the peak in bytes (0 when the
    // fixture could not be set up).
    int64_t runHere(const FreshProcessArgs& args) const
    {
        if (!m_setup(args))
            return 0;
        malloc_trim(0); // the mark starts from what the fixture really holds
        peak_memory_detail::restartHighWaterMark();
        m_work();
        return peak_memory_detail::highWaterMark();
    }

private:
    static std::map<std::string, FreshProcessWork*>& works()
    {
        static std::map<std::string, FreshProcessWork*> all;
        return all;
    }

    std::string m_name;
    Setup m_setup;
    Work m_work;
};

namespace fresh_process_detail {
inline std::string thisProgram()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    return std::string(path, static_cast<size_t>(length));
}

// Everything the child writes before it exits, or nothing when it runs past the deadline.
inline std::optional<std::string> readUntilClosed(int fd, int timeoutSeconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    std::string out;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd ready{fd, POLLIN, 0};
        const int rc = poll(&ready, 1, static_cast<int>(left.count()));
        if (rc < 0 && errno != EINTR)
            return std::nullopt;
        if (rc <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return out;
        out.append(buffer, static_cast<size_t>(n));
    }
}
} // namespace fresh_process_detail

inline double FreshProcessWork::peakResidentBytes(const FreshProcessArgs& args, int timeoutSeconds) const
{
    const std::string program = fresh_process_detail::thisProgram();
    if (program.empty())
        return -1;
    std::vector<std::string> words{program, flag() + m_name};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end becomes the child's standard output; both ends close at its exec otherwise.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    const std::optional<std::string> out = fresh_process_detail::readUntilClosed(pipeEnds[0], timeoutSeconds);
    close(pipeEnds[0]);
    if (!out)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!out || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // The peak is the last line: anything a library printed on the way stands before it.
    const size_t end = out->find_last_not_of('\n');
    if (end == std::string::npos)
        return -1;
    const size_t start = out->find_last_of('\n', end);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const std::string last = out->substr(from, end + 1 - from);
    char* rest = nullptr;
    const long long peak = std::strtoll(last.c_str(), &rest, 10);
    return rest == last.c_str() || peak <= 0 ? -1 : static_cast<double>(peak);
}

// In a process started for a piece of work: does it, writes the peak and gives the exit code for
// main. Nothing in any other process.
inline std::optional<int> RunFreshProcessWork(int argc, char** argv)
{
    const size_t flagLength = std::strlen(FreshProcessWork::flag());
    if (argc < 2 || std::strncmp(argv[1], FreshProcessWork::flag(), flagLength) != 0)
        return std::nullopt;
    const FreshProcessWork* work = FreshProcessWork::find(argv[1] + flagLength);
    if (!work) {
        std::fprintf(stderr, "no piece of work is called %s\n", argv[1] + flagLength);
        return 2;
    }
    const int64_t peak = work->runHere(FreshProcessArgs(argv + 2, argv + argc));
    if (peak <= 0) {
        std::fprintf(stderr, "%s could not be measured\n", argv[1] + flagLength);
        return 1;
    }
    std::printf("\n%lld\n", static_cast<long long>(peak));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
