// levelsolve: finds a winning tap sequence for levels of the campaign and keeps it beside the level.
//   levelsolve [--seed N] [--attempts N] [--write] LEVEL...
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/levels/solver.h"

// Exits with 0 when every level was won (and written, if asked), 1 when one failed, 2 when no
// level was given.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    test::SolveOptions options;
    bool write = false;
    std::vector<int> levels;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // `++i` consumes the option's value so it isn't read as a level: in `--seed 7 3`, 7 is the
        // seed and 3 the level.
        if (args[i] == "--seed" && i + 1 < args.size()) {
            options.seed = static_cast<unsigned>(std::stoul(args[++i]));
        } else if (args[i] == "--attempts" && i + 1 < args.size()) {
            options.maxAttempts = std::stoi(args[++i]);
        } else if (args[i] == "--write") {
            write = true;
        } else {
            levels.push_back(std::stoi(args[i]));
        }
    }
    if (levels.empty()) {
        std::fprintf(stderr, "usage: levelsolve [--seed N] [--attempts N] [--write] LEVEL...\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    options.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    int failures = 0;
    for (int level : levels) {
        // Only the level changes between searches; Solve seeds its generator afresh from the same
        // seed each time.
        options.level = level;
        test::SolveResult r = test::Solve(options);
        if (!r.solved) {
            std::printf("level %d: no win in %d attempts\n", level, r.attempts);
            // The best losing taps go to /tmp even without `--write`, with zero frames and
            // seconds, leaving the level's own file alone.
            test::WriteTapFile("/tmp/levelsolve-best-" + std::to_string(level) + ".taps", level, r.best, 0,
                               0);
            ++failures;
            // A lost level doesn't stop the others: if 2 fails in `1 2 3`, 3 is still searched.
            continue;
        }
        std::printf("level %d: won with %zu taps in %.2f s (%d frames), %d attempts\n", level,
                    r.sequence.taps.size(), r.seconds, r.frames, r.attempts);
        if (write && !test::WriteTapFile(test::TapFilePath(level), level, r.sequence, r.frames, r.seconds)) {
            std::printf("level %d: cannot write %s\n", level, test::TapFilePath(level).c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
