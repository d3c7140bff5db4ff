#pragma once
// The peak resident memory of a piece of work, measured in a child process forked for it: each
// measurement starts from the same state of this process, so two of them compare fairly, and no
// earlier benchmark's high-water mark hides the work's own. Only for a process that has started
// no threads (a forked child can hang on a lock another thread held): one that has shown Qt
// widgets measures in a fresh process instead (FreshProcessPeak.h).
//
//   const double walk = PeakResidentBytes([] { stepEveryRow(); });
//   const double held = PeakResidentBytes([] { auto rs = db_OpenRecordset(sql); });
//   state.counters["above_walk_MB"] = (held - walk) / 1e6;
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace peak_memory_detail {
// VmHWM of /proc/self/status, in bytes; 0 when it cannot be read.
inline int64_t highWaterMark()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::atoll(line + 6);
            break;
        }
    }
    std::fclose(status);
    return static_cast<int64_t>(kb) * 1024;
}

// The mark starts again at what the process holds now.
inline void restartHighWaterMark()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}
} // namespace peak_memory_detail

// The highest resident size the child reached while doing the work; -1 when it could not be
// measured.
template <typename Work> double PeakResidentBytes(Work work)
{
    malloc_trim(0); // the child starts from what this process really holds
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(pipeEnds[0]);
        peak_memory_detail::restartHighWaterMark(); // from what the child inherited
        work();
        const int64_t peak = peak_memory_detail::highWaterMark();
        const ssize_t written = write(pipeEnds[1], &peak, sizeof peak);
        _exit(written == sizeof peak ? 0 : 1); // no destructors: the parent still owns it all
    }
    close(pipeEnds[1]);
    int64_t peak = -1;
    if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<double>(peak);
}
