// Runs a command and reports what it cost: wall time to exit, wall time until a marker line
// appears on its standard error (the program's "first frame presented" log line), CPU time
// (user + system) and peak resident set size. One line on standard output:
//   wall_ms=... marker_ms=... cpu_ms=... maxrss_kb=...
// marker_ms is -1 when the marker never appeared. The command's standard error is passed on.
// With --idle FROM TO it also reports idle_cpu_percent: the command's CPU time between FROM and
// TO seconds after the marker (read from /proc), as a share of that wall time.
//
//   RunStats MARKER [--idle FROM TO] -- command args...

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// User plus system CPU seconds of a live process, from /proc/PID/stat; -1 if it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command name: state is field 3; utime and stime are 14 and 15.
    const char* p = stat.c_str() + close + 2;
    long long utime = 0, stime = 0;
    for (int field = 3; field <= 15; ++field) {
        char* end = nullptr;
        const long long value = std::strtoll(p, &end, 10);
        if (field == 14) utime = value;
        if (field == 15) stime = value;
        p = field == 3 ? p + 2 : end + 1;
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv) {
    double idleFrom = -1, idleTo = -1;
    int first = 2;
    if (argc >= 5 && std::strcmp(argv[2], "--idle") == 0) {
        idleFrom = std::atof(argv[3]);
        idleTo = std::atof(argv[4]);
        first = 5;
    }
    if (argc < first + 2 || std::strcmp(argv[first], "--") != 0) {
        std::fprintf(stderr, "usage: RunStats MARKER [--idle FROM TO] -- command args...\n");
        return 2;
    }
    const std::string marker = argv[1];
    char** command = argv + first + 1;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execvp(command[0], command);
        std::perror("RunStats: exec");
        _exit(127);
    }
    close(pipeFds[1]);
    double markerMs = -1, idleStartCpu = -1, idlePercent = -1;
    const auto sinceStart = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    std::string line;
    char buffer[4096];
    ssize_t n = 1;
    while (n > 0) {
        // Wake at least every 10 ms to take the idle samples on time.
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 10) > 0) n = read(pipeFds[0], buffer, sizeof buffer);
        if (markerMs >= 0 && idleFrom >= 0 && idlePercent < 0) {
            const double afterMarker = (sinceStart() - markerMs) / 1000;
            if (idleStartCpu < 0 && afterMarker >= idleFrom) idleStartCpu = cpuSeconds(pid);
            if (idleStartCpu >= 0 && afterMarker >= idleTo) {
                const double end = cpuSeconds(pid);
                if (end >= 0) idlePercent = 100 * (end - idleStartCpu) / (idleTo - idleFrom);
            }
        }
        if (fd.revents == 0 || n <= 0) continue;
        const auto now = std::chrono::steady_clock::now();
        fwrite(buffer, 1, static_cast<std::size_t>(n), stderr);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (markerMs < 0 && line.find(marker) != std::string::npos)
                markerMs = std::chrono::duration<double, std::milli>(now - start).count();
            line.clear();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("wall_ms=%.1f marker_ms=%.1f cpu_ms=%.1f maxrss_kb=%ld idle_cpu_percent=%.2f\n",
                wallMs, markerMs, ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss,
                idlePercent);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
