// Windowed start-up and memory, measured side by side in one run: the game binary against a bare SDL and
// OpenGL program (bare_gl), each started as a fresh process, alternately, several times. Prints the
// median time from starting the process to its first frame on screen, the ratio, and the peak resident
// memory of the game played in the window for a while (into the game scene), with DESIGN.md's budgets.
// Needs a display (scripts/run-bench.sh gives it Xvfb and software GL); asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int ROUNDS = 7;
constexpr double BUDGET_RATIO = 1.2;
constexpr double BUDGET_MB = 150;
// Long enough to pass the loading screen (at least 1 s) and play the game scene for a few seconds.
constexpr int MEMORY_FRAMES = 360;

long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Result {
    double firstFrameMs = -1;  // from the spawn to the frame the program reported
    double peakMb = -1;
};

// Runs `args` with RECOIL_FIRST_FRAME_PROBE set, reading its "first-frame-ns" line from its output.
Result Run(const std::vector<std::string>& args) {
    Result r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("RECOIL_FIRST_FRAME_PROBE", "1", 1);
    long long start = NowNs();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return r;
    }
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (auto at = text.find("first-frame-ns "); at != std::string::npos)
        r.firstFrameMs = static_cast<double>(std::atoll(text.c_str() + at + 15) - start) / 1e6;
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main() {
    std::string data =
        (std::filesystem::temp_directory_path() / ("recoil_bench_startup_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(data);
    const std::vector<std::string> game = {RECOIL_BINARY, "--frames", "1", "--data-dir", data};
    const std::vector<std::string> bare = {BARE_GL_BINARY, "450", "900"};
    Run(game);  // the first start reads everything from disk; both then start from the page cache
    Run(bare);
    std::vector<double> gameMs, bareMs, barePeak;
    for (int i = 0; i < ROUNDS; ++i) {
        Result g = Run(game), b = Run(bare);
        if (g.firstFrameMs < 0 || b.firstFrameMs < 0) {
            std::fprintf(stderr, "bench_startup: a program did not report its first frame (no display?)\n");
            std::filesystem::remove_all(data);
            return 1;
        }
        gameMs.push_back(g.firstFrameMs);
        bareMs.push_back(b.firstFrameMs);
        barePeak.push_back(b.peakMb);
    }
    double g = Median(gameMs), b = Median(bareMs);
    std::printf(
        "windowed start-up to the first frame: %.0f ms against %.0f ms for a bare SDL+GL program, %.2fx "
        "(budget %.1fx), median of %d\n",
        g, b, g / b, BUDGET_RATIO, ROUNDS);
    Result played = Run({RECOIL_BINARY, "--frames", std::to_string(MEMORY_FRAMES), "--data-dir", data});
    std::printf(
        "peak resident memory in the window over %d frames: %.0f MB (budget %.0f MB); a bare SDL+GL "
        "program: %.0f MB\n",
        MEMORY_FRAMES, played.peakMb, BUDGET_MB, Median(barePeak));
    std::filesystem::remove_all(data);
    return 0;
}
