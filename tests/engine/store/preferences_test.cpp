#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class StoreDir : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
        char tmpl[] = "/tmp/recoil-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir / "prefs.sqlite";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Files in the folder whose names start with "prefs.sqlite.damaged-".
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    fs::path file;
};

const std::vector<std::string> AWKWARD_STRINGS = {
    "",
    "plain",
    "it's \"quoted\"",
    "'; DROP TABLE prefs; --",
    "0-0,7-0",
    "Ünïcødé ✓ 日本語 🙂",
    std::string("nul\0inside", 10),
};

}  // namespace

TEST(Preferences, AbsentKeysReadTheCallersDefault) {
    Log::SetQuiet(true);
    Preferences prefs;
    EXPECT_TRUE(prefs.inMemory());
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    EXPECT_EQ(prefs.GetInt("unlock_item_uid", -1), -1);
    EXPECT_EQ(prefs.GetString("player_name", "Player"), "Player");
    EXPECT_EQ(prefs.GetString("unlocked_weapons"), "");
    EXPECT_FALSE(prefs.HasKey("level"));
}

TEST(Preferences, IntsAndStringsRoundTripAndReplace) {
    Log::SetQuiet(true);
    Preferences prefs;
    for (int v : {0, 1, -1, 1000, INT32_MAX, INT32_MIN}) {
        prefs.SetInt("coin", v);
        EXPECT_EQ(prefs.GetInt("coin", 42), v);
    }
    for (const std::string& s : AWKWARD_STRINGS) {
        prefs.SetString("player_name", s);
        EXPECT_TRUE(prefs.HasKey("player_name"));
        EXPECT_EQ(prefs.GetString("player_name", "Player"), s);
    }
    // Keys are bound like values: awkward keys are distinct keys, never SQL.
    for (std::size_t i = 0; i < AWKWARD_STRINGS.size(); ++i)
        prefs.SetInt(AWKWARD_STRINGS[i], static_cast<int>(i));
    for (std::size_t i = 0; i < AWKWARD_STRINGS.size(); ++i)
        EXPECT_EQ(prefs.GetInt(AWKWARD_STRINGS[i], -1), static_cast<int>(i)) << i;
    EXPECT_EQ(prefs.GetInt("coin", 42), INT32_MIN);
}

TEST(Preferences, DeleteAndKindMismatch) {
    Log::SetQuiet(true);
    Preferences prefs;
    prefs.SetInt("sound_muted", 1);
    prefs.DeleteKey("sound_muted");
    EXPECT_FALSE(prefs.HasKey("sound_muted"));
    EXPECT_EQ(prefs.GetInt("sound_muted", 0), 0);
    prefs.DeleteKey("never_set");  // harmless

    // A key holds one kind of value; reading the other kind gives the default, and a set replaces it.
    prefs.SetString("level", "3");
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    prefs.SetInt("level", 3);
    EXPECT_EQ(prefs.GetString("level", "none"), "none");
    EXPECT_EQ(prefs.GetInt("level", 1), 3);
}

TEST_F(StoreDir, ValuesSurviveReopening) {
    {
        Preferences prefs(dir / "nested" / "prefs.sqlite");  // missing folders are created
        EXPECT_FALSE(prefs.inMemory());
        prefs.SetInt("level", 7);
        prefs.SetString("items", "0-0,7-0");
        prefs.SetString("player_name", AWKWARD_STRINGS[5]);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
    }
    Preferences again(dir / "nested" / "prefs.sqlite");
    EXPECT_EQ(again.GetInt("level", 1), 7);
    EXPECT_EQ(again.GetString("items"), "0-0,7-0");
    EXPECT_EQ(again.GetString("player_name"), AWKWARD_STRINGS[5]);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(StoreDir, ProcessKilledRightAfterSetKeepsTheValue) {
    {
        Preferences prefs(file);
        prefs.SetInt("coin", 10);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructors, no close: the process dies with the connection open and the log unmerged.
        Preferences prefs(file);
        prefs.SetInt("coin", 250);
        prefs.SetString("player_name", "Killed");
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("coin", 0), 250);
    EXPECT_EQ(prefs.GetString("player_name", "Player"), "Killed");
    EXPECT_TRUE(MovedAside().empty());
}

// A file that is not a database at all, and a real database with a damaged page.
TEST_F(StoreDir, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        bool realDatabase;
    };
    for (Case c : {Case{"garbage", false}, Case{"damaged page", true}}) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        Log::Clear();
        if (c.realDatabase) {
            {
                Preferences prefs(file);
                for (int i = 0; i < 200; ++i)
                    prefs.SetString("key" + std::to_string(i), std::string(100, 'x'));
            }
            // Overwrite everything past the header page with noise.
            std::string bytes = ReadAll(file);
            ASSERT_GT(bytes.size(), 8192u);
            for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) ^ 0x5a);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        } else {
            std::ofstream(file, std::ios::binary) << std::string(5000, '#');
        }
        std::string damaged = ReadAll(file);

        Preferences prefs(file);
        EXPECT_FALSE(prefs.inMemory());
        EXPECT_EQ(prefs.GetInt("key1", -5), -5);
        EXPECT_EQ(prefs.GetString("key2", "default"), "default");
        prefs.SetInt("level", 2);
        EXPECT_EQ(prefs.GetInt("level", 1), 2);
        EXPECT_TRUE(Log::Contains("moved the damaged database to")) << "the event is logged";

        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadAll(moved[0]), damaged) << "the damaged file is kept as it was";

        // The fresh store is a real, durable one.
        Preferences reopened(file);
        EXPECT_EQ(reopened.GetInt("level", 1), 2);
    }
}

TEST_F(StoreDir, UnusableLocationFallsBackToMemory) {
    // Below a regular file no folder can be made, so no database can be opened there.
    std::ofstream(dir / "plainfile") << "x";
    Preferences prefs(dir / "plainfile" / "prefs.sqlite");
    EXPECT_TRUE(prefs.inMemory());
    EXPECT_TRUE(Log::Contains("kept in memory"));
    prefs.SetInt("level", 4);
    EXPECT_EQ(prefs.GetInt("level", 1), 4);
}

TEST(DataDirectory, GivenDirectoryWinsThenXdgThenHome) {
    Log::SetQuiet(true);
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    EXPECT_EQ(ResolveDataDirectory("/some/dir"), fs::path("/some/dir"));
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(ResolveDataDirectory(""), fs::path("/xdg/data/recoil"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(DefaultDataDirectory(), fs::path(home) / ".local/share/recoil");
    }
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
