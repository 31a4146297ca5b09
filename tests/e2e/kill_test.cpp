// The game killed with SIGKILL at random moments, dozens of times, on one data folder: every value the
// game committed before a kill is there afterwards, nothing is set aside as damaged, and the game
// starts again every time (the next run's start is the check; the real binary runs at the end).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preferences.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A running driver, its stdout read line by line.
class Driver {
public:
    explicit Driver(const fs::path& dataDir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(KILL_DRIVER, KILL_DRIVER, dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Driver() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) close(out_);
    }

    // Reads what is there within `ms` (or until the pipe closes) into lines.
    void Read(int ms) {
        auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (!closed_) {
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            if (left < 0) break;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) break;
            char buf[4096];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) {
                closed_ = true;
                break;
            }
            partial_.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
                lines.push_back(partial_.substr(0, nl));
                partial_.erase(0, nl + 1);
            }
        }
    }
    // Waits for "started N"; returns N, or -1 when the game did not start in time.
    long long WaitStarted(int ms) {
        auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until && !closed_) {
            Read(50);
            for (const std::string& l : lines)
                if (l.rfind("started ", 0) == 0) return std::stoll(l.substr(8));
        }
        return -1;
    }
    // SIGKILL, then everything it wrote before dying.
    void Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        while (!closed_) Read(1000);
    }
    // The last "commit K", or -1.
    long long LastCommit() const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("commit ", 0) == 0) return std::stoll(it->substr(7));
        return -1;
    }

    std::vector<std::string> lines;

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool closed_ = false;
    std::string partial_;
};

std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
    return out;
}

}  // namespace

TEST(KillTest, CommittedSavesSurviveSigkillAtRandomMoments) {
    engine::Log::SetQuiet(true);
    char tmpl[] = "/tmp/recoil-kill-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::path dir = tmpl;
    const fs::path save = dir / engine::Preferences::FILE_NAME;
    // Sanitized builds start several times slower; fewer rounds keep the run within its time.
    const bool sanitized = std::getenv("RECOIL_SANITIZED") != nullptr;
    const int rounds = sanitized ? 12 : 36;
    std::mt19937 random(std::random_device{}());
    long long coins = 0;  // the count the save must hold: the last reported commit (or one more)
    int killedWhileStarting = 0, killedWhilePlaying = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Driver driver(dir);
        // One round in four dies at a random moment of start-up, before the game scene runs.
        if (round % 4 == 3) {
            driver.Read(std::uniform_int_distribution<int>(0, 600)(random));
            driver.Kill();
            ++killedWhileStarting;
        } else {
            long long started = driver.WaitStarted(sanitized ? 60000 : 15000);
            ASSERT_GE(started, 0) << "the game did not start";
            EXPECT_TRUE(started == coins || started == coins + 1)
                << "started with " << started << " coins after " << coins << " were committed";
            coins = started;
            driver.Read(std::uniform_int_distribution<int>(0, 300)(random));
            driver.Kill();
            ++killedWhilePlaying;
        }
        if (long long last = driver.LastCommit(); last >= 0) coins = last;

        ASSERT_TRUE(SetAside(dir).empty()) << "a save was set aside as damaged";
        engine::Preferences prefs(save);
        ASSERT_FALSE(prefs.inMemory());
        long long stored = prefs.GetInt("coin", 0);
        ASSERT_TRUE(stored == coins || stored == coins + 1)
            << stored << " coins stored, " << coins << " committed";
        // The name of a step is written before its coin: it belongs to this count or the next.
        std::string name = prefs.GetString("player_name", "Player");
        if (stored > 0) {
            EXPECT_TRUE(name == "P" + std::to_string(stored) || name == "P" + std::to_string(stored + 1))
                << name;
        }
        coins = stored;
    }
    EXPECT_GT(coins, 0);
    EXPECT_GT(killedWhileStarting, 0);
    EXPECT_GT(killedWhilePlaying, 0);

    // The real game starts on what is left, and keeps it.
    std::string command = std::string(RECOIL_BINARY) + " --headless --frames 120 --data-dir " + dir.string() +
                          " --assets " + RECOIL_ASSETS + " > " + (dir / "run.log").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(SetAside(dir).empty());
    engine::Preferences prefs(save);
    EXPECT_EQ(prefs.GetInt("coin", 0), coins);
    fs::remove_all(dir);
}
