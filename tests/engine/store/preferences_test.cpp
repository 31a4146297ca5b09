/*
 * Checks a key/value store of ints and strings kept in an SQLite file: what it returns, what
 * survives a close, a kill or a reopening, and what happens when the file or disk is bad. Damage
 * leads to a fresh file with the old one moved aside, while other faults leave the file alone and
 * keep the session in memory. The file tests share a temporary folder fixture, and usually write
 * through one Preferences, close it, change something on disk, then open a second one. The log is
 * shared by the whole process, so tests that search it clear it first. The last test covers how
 * the data folder is chosen.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // Runs before each test of the fixture. The log is cleared because later checks search it for
    // messages, and a line left by an earlier test would satisfy them. mkdtemp writes the
    // generated name over the X's, so the template has to be a writable array and not a string
    // literal.
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
        char tmpl[] = "/tmp/recoil-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir / "prefs.sqlite";
    }
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // teardown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Files in the folder whose names start with "prefs.sqlite.damaged-".
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            // rfind with position 0 matches just at the start of the name, so this is a prefix
            // test. The -wal and -shm companions are left out so that one moved database counts
            // once, whatever moved along with it.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }
    // Reads raw bytes, so comparisons are exact. A file that cannot be opened yields an empty
    // string rather than an error, which matters when two results are compared.
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    fs::path file;
};

// Other tests use these by position: index 5 is the non-ASCII text, so new entries belong at the
// end. The last string needs its explicit length, 3 + 1 + 6 = 10 bytes, because building it from
// the literal alone would stop at the embedded nul.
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

namespace {

// The user the game runs as in the permission cases: as root, file modes do not bind, so those cases
// run in a child process that drops to an unprivileged user.
constexpr uid_t PLAYER_UID = 65534;

// Also the owner given to the spoiled files, so that the owner permission bits apply to the user
// the test body runs as.
uid_t PlayerUid() {
    return geteuid() == 0 ? PLAYER_UID : geteuid();
}

// Runs `body` as the player (in a forked child when the test runs as root) and reports its failures.
void AsPlayer(const std::function<void()>& body) {
    // An ordinary user is already bound by file modes, so the body can run in this process and
    // report its failures directly.
    if (geteuid() != 0) {
        body();
        return;
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: once setuid has given up root, the process may no longer
        // change its group. Exit code 3 keeps a failed drop apart from a failed expectation, which
        // gives 1.
        if (setgid(PLAYER_UID) != 0 || setuid(PLAYER_UID) != 0) _exit(3);
        body();
        // The child has its own copy of the test state, so its failures reach the parent only as
        // an exit code. _exit leaves at once without unwinding, so the child does not go on into
        // the fixture's TearDown and delete the folder the parent still needs.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only for a child that exited by itself, so a child ended by a
    // signal is caught here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (see above)";
}

// A file system whose disk is full: every write fails with SQLITE_FULL while it is the default. Each
// file wraps one of the real file system's and passes everything else through.
class FullDisk {
public:
    // Copies the default file system and replaces just its name, file size and open function, so
    // deleting files or resolving paths still goes to the real code. SQLite allocates szOsFile
    // bytes for each open file, hence room for the wrapper plus the real file. Registering with 1
    // makes it the default, which affects databases opened from now on.
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "recoil-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Registering the real file system again with 1 makes it the default once more. Connections
    // opened through this object must be closed before it goes, since they still point at vfs_.
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }

private:
    // SQLite knows this object as a sqlite3_file pointer, so base must stay the first member for
    // the casts to hold.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // A plain function pointer without access to the object, which is why real_ is static. The
    // real xOpen gets real_ as its first argument, not the wrapper passed in.
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        // The real file lies directly behind the wrapper, in the extra bytes that the constructor
        // added to szOsFile.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
        // SQLite closes a file whose pMethods is set even when opening it failed. Copying the null
        // or non-null state of the real file makes xClose run exactly when the real file needs it.
        f->base.pMethods = f->real->pMethods ? &methods_ : nullptr;
        return rc;
    }
    static inline sqlite3_vfs* real_ = nullptr;
    // The entries are positional and must keep the member order of sqlite3_io_methods. Version 3
    // tells SQLite that the shared-memory and the fetch entries are present too. Writing and
    // truncating are the two calls that answer SQLITE_FULL; locks, syncs and shared memory still
    // work, so a database can be opened and read.
    static inline const sqlite3_io_methods methods_ = {
        3,
        [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); },
        [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; },
        [](sqlite3_file*, sqlite3_int64) { return SQLITE_FULL; },
        [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
        },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); },
        // No memory-mapped reads: every page comes through xRead.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr;
            // A null page together with SQLITE_OK tells SQLite that no mapping is available, and
            // it falls back to xRead.
            return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
    sqlite3_vfs vfs_{};
};

}  // namespace

// A Preferences built without a path lives in memory. The defaults differ from call to call, so a
// fixed answer could not pass, and GetString without a default gives the empty string.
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
    // Includes both ends of the 32-bit range to catch narrowing or sign errors. The default 42 is
    // not in the list, so a lost write cannot look like a good read.
    for (int v : {0, 1, -1, 1000, INT32_MAX, INT32_MIN}) {
        prefs.SetInt("coin", v);
        EXPECT_EQ(prefs.GetInt("coin", 42), v);
    }
    for (const std::string& s : AWKWARD_STRINGS) {
        prefs.SetString("player_name", s);
        // Matters most for the empty string: a stored "" is a present key and must come back as
        // "", not as the default "Player".
        EXPECT_TRUE(prefs.HasKey("player_name"));
        EXPECT_EQ(prefs.GetString("player_name", "Player"), s);
    }
    // Keys are bound like values: awkward keys are distinct keys, never SQL.
    for (std::size_t i = 0; i < AWKWARD_STRINGS.size(); ++i)
        prefs.SetInt(AWKWARD_STRINGS[i], static_cast<int>(i));
    // Reads back in a second loop, after every write is done. Two keys treated as the same one
    // would then show the later index under the earlier key.
    for (std::size_t i = 0; i < AWKWARD_STRINGS.size(); ++i)
        EXPECT_EQ(prefs.GetInt(AWKWARD_STRINGS[i], -1), static_cast<int>(i)) << i;
    // The last value of the first loop is still there, so the keys that look like SQL have not
    // disturbed other rows.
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
    // The stored text "3" is not converted to the number 3; the default 1 comes back.
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    prefs.SetInt("level", 3);
    // After the int replaced the string, the old text must not be readable any more under the same
    // key.
    EXPECT_EQ(prefs.GetString("level", "none"), "none");
    EXPECT_EQ(prefs.GetInt("level", 1), 3);
}

// The inner block closes the first store before the second one opens the file, so the values must
// come from disk. The deleted key checks that a removal is saved as well as a set.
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
    // The parent's store is closed before the fork, because an SQLite connection must not be
    // carried into a child process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructors, no close: the process dies with the connection open and the log unmerged.
        Preferences prefs(file);
        prefs.SetInt("coin", 250);
        prefs.SetString("player_name", "Killed");
        // SIGKILL cannot be caught, so no cleanup code runs. The _exit below is reached only if
        // raise fails, and WIFSIGNALED in the parent then reports it.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Opens the file as the dead process left it. The value must be the child's 250, not the 10
    // saved before the fork.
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
        // Empties the folder so that the count of moved files starts from zero for the second case
        // too.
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
            // The 200 values of 100 characters take about 20 KB, so the noise hits several pages.
            // The first 4096 bytes stay intact, which leaves a file that still looks like a
            // database from its header. The noise depends only on the position, so each run
            // damages the file alike: byte 4096 becomes 0x5a and byte 4097 becomes 0xd9.
            ASSERT_GT(bytes.size(), 8192u);
            for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) ^ 0x5a);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        } else {
            // Lacks the header that SQLite expects at the start of a file, so this case fails
            // earlier than the damaged page does.
            std::ofstream(file, std::ios::binary) << std::string(5000, '#');
        }
        // Taken before the store opens the file, to compare later with the one moved aside.
        std::string damaged = ReadAll(file);

        Preferences prefs(file);
        EXPECT_FALSE(prefs.inMemory());
        EXPECT_EQ(prefs.GetInt("key1", -5), -5);
        // This key held 100 x's before the damage, so the default shows that nothing of it came
        // back.
        EXPECT_EQ(prefs.GetString("key2", "default"), "default");
        prefs.SetInt("level", 2);
        EXPECT_EQ(prefs.GetInt("level", 1), 2);
        EXPECT_TRUE(Log::Contains("moved the damaged database to")) << "the event is logged";

        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadAll(moved[0]), damaged) << "the damaged file is kept as it was";

        // The fresh store is a real, durable one.
        Preferences reopened(file);
        // The first store is still open, so this value reaches the second connection through the
        // file and not through the first one's memory.
        EXPECT_EQ(reopened.GetInt("level", 1), 2);
    }
}

TEST_F(StoreDir, UnusableLocationFallsBackToMemory) {
    // Below a regular file no folder can be made, so no database can be opened there.
    std::ofstream(dir / "plainfile") << "x";
    // Creating a folder below a regular file fails even for root, so this case needs no change of
    // user.
    Preferences prefs(dir / "plainfile" / "prefs.sqlite");
    EXPECT_TRUE(prefs.inMemory());
    EXPECT_TRUE(Log::Contains("kept in memory"));
    prefs.SetInt("level", 4);
    EXPECT_EQ(prefs.GetInt("level", 1), 4);
}

// Faults that are not damage: the save (or whatever lies in its place) is left exactly as it is, the
// session runs in memory on a copy of what could be read, and the log says once that nothing is saved.
TEST_F(StoreDir, FaultsOtherThanDamageLeaveTheSaveUntouched) {
    // Describes one fault: spoil changes the closed save on disk, valuesReadable says whether the
    // stored values must still show up in the session, and logSays is a part of the message that
    // names the cause.
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> spoil;
        bool valuesReadable;
        const char* logSays;
    };
    // Files made by root belong to root, so they are handed to the player first. Otherwise the
    // owner bits set next would not be the ones that bind him.
    auto own = [](const fs::path& p) { ASSERT_EQ(chown(p.c_str(), PlayerUid(), PlayerUid()), 0); };
    const Case cases[] = {
        {"read-only file",
         [&](const fs::path& d, const fs::path& f) {
             own(d), own(f);
             fs::permissions(f, fs::perms::owner_read);
         },
         true, "the file is read-only"},
        {"read-only folder",
         [&](const fs::path& d, const fs::path& f) {
             own(d), own(f);
             // Without write permission on the folder, the save can be read but no journal or log
             // file can be created next to it.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         true, "progress will not be saved"},
        {"unreadable file",
         [&](const fs::path& d, const fs::path& f) {
             own(d), own(f);
             fs::permissions(f, fs::perms::none);
         },
         false, "it is left untouched"},
        {"folder in its place",
         [&](const fs::path& d, const fs::path& f) {
             own(d);
             fs::remove(f);
             fs::create_directory(f);
         },
         false, "it is a folder"},
        {"pipe in its place",
         [&](const fs::path& d, const fs::path& f) {
             own(d);
             fs::remove(f);
             // A read-only open of a pipe waits for a writer, so a store that opened it that way
             // would hang here instead of failing.
             ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
         },
         false, "it is a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Entries can be deleted only from a folder that is writable, and a previous case may have
        // taken that permission away.
        fs::permissions(dir, fs::perms::owner_all, ec);
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        {
            Preferences prefs(file);
            prefs.SetInt("level", 9);
            prefs.SetString("player_name", "Kept");
        }
        // The store above is closed by now, so the fault hits a finished save and not an open
        // connection.
        c.spoil(dir, file);
        bool wasFile = fs::is_regular_file(file);
        // Bytes are compared only where the mode still lets the file be read. For the other cases
        // the check is that the path keeps its kind.
        std::string before = wasFile && c.valuesReadable ? ReadAll(file) : "";
        // The references captured here also work in a forked child, which has a copy of the
        // parent's memory. Its Log::Clear touches that copy alone.
        AsPlayer([&] {
            Log::Clear();
            Preferences prefs(file);
            EXPECT_TRUE(prefs.inMemory());
            EXPECT_TRUE(Log::Contains(c.logSays));
            EXPECT_TRUE(Log::Contains("progress will not be saved"));
            EXPECT_EQ(prefs.GetInt("level", 1), c.valuesReadable ? 9 : 1);
            // The session reads back what it writes, and the writes add no line each.
            std::size_t lines = Log::Recent().size();
            for (int i = 0; i < 20; ++i) prefs.SetInt("coin", i);
            EXPECT_EQ(prefs.GetInt("coin", 0), 19);
            EXPECT_EQ(Log::Recent().size(), lines);
        });
        // Gives the folder its permissions back before it is listed here and removed in TearDown.
        fs::permissions(dir, fs::perms::owner_all, ec);
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_EQ(fs::is_regular_file(file), wasFile);
        if (wasFile && c.valuesReadable) {
            EXPECT_EQ(ReadAll(file), before);
        }
    }
}

TEST_F(StoreDir, FullDiskKeepsTheSavedValuesAndTheSession) {
    {
        Preferences prefs(file);
        prefs.SetInt("level", 4);
    }
    std::string before = ReadAll(file);
    {
        // Declared before the store, so it is destroyed after it: the store closes its files while
        // the wrapping file system still exists.
        FullDisk full;
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("level", 1), 4);
        // Reading still works on the full disk, and this is the first write of the session. It
        // fails with SQLITE_FULL, so the store has to carry on in memory without losing the new
        // value 4 + 1 = 5.
        prefs.SetInt("level", prefs.GetInt("level", 1) + 1);
        EXPECT_EQ(prefs.GetInt("level", 1), 5) << "the session goes on in memory";
        EXPECT_TRUE(prefs.inMemory());
        EXPECT_TRUE(Log::Contains("progress will not be saved"));
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(ReadAll(file), before);
    // Opened on the real file system again. The 5 lived only in the last session, so the saved 4
    // returns.
    Preferences again(file);
    EXPECT_EQ(again.GetInt("level", 1), 4);
}

// A real database with one damaged page: what a dump can still read comes back in the fresh store.
TEST_F(StoreDir, ReadableRowsOfADamagedStoreAreRecovered) {
    constexpr int ROWS = 400;
    auto key = [](int i) {
        char buf[16];
        // Zero padding makes text order equal to number order, so key007 sorts before key010 and a
        // damaged leaf costs a run of neighbouring rows.
        std::snprintf(buf, sizeof buf, "key%03d", i);
        return std::string(buf);
    };
    {
        Preferences prefs(file);
        for (int i = 0; i < ROWS; ++i)
            prefs.SetString(key(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
    std::string bytes = ReadAll(file);
    const std::size_t page = 4096;
    // The noise goes over bytes 20480 to 24575, the sixth page. Requiring more than eight pages
    // makes sure that pages follow the damaged one.
    ASSERT_GT(bytes.size(), 8 * page);
    // A leaf in the middle of the table (page 1 is the schema, page 2 the table's root).
    for (std::size_t i = 5 * page; i < 6 * page; ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    Preferences prefs(file);
    EXPECT_FALSE(prefs.inMemory());
    EXPECT_EQ(prefs.GetString(key(0)), std::string(100, 'a'));
    // Row 399 holds 100 times the letter 'j', since 399 % 26 is 9.
    EXPECT_EQ(prefs.GetString(key(ROWS - 1)), std::string(100, static_cast<char>('a' + (ROWS - 1) % 26)))
        << "rows beyond the damage are read backwards";
    int recovered = 0;
    for (int i = 0; i < ROWS; ++i) recovered += prefs.HasKey(key(i)) ? 1 : 0;
    // A page of 4096 bytes holds at most 40 values of 100 characters, so one lost leaf costs about
    // a tenth of the 400 rows. The upper limit shows that the damage really hit stored rows.
    EXPECT_GT(recovered, ROWS / 2);
    EXPECT_LT(recovered, ROWS);
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadAll(moved[0]), bytes);
    EXPECT_TRUE(Log::Contains("values it could still read"));
}

// A save from before the key was the primary key: every row moves over, the latest row of a key wins.
TEST_F(StoreDir, OlderLayoutIsMigrated) {
    // Builds the old file with SQLite directly. The table has no primary key, so it accepts
    // 'level' twice, 3 and then 5, and a row with a NULL key that must not stop the migration.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key, value);"
                           "INSERT INTO prefs VALUES ('level', 3), ('player_name', 'Old'), ('level', 5),"
                           "  ('items', '0-0,7-0'), (NULL, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The raw connection is closed first, so it holds no lock while the store rewrites the table.
    sqlite3_close(db);
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.inMemory());
        EXPECT_EQ(prefs.GetInt("level", 1), 5);
        EXPECT_EQ(prefs.GetString("player_name"), "Old");
        EXPECT_EQ(prefs.GetString("items"), "0-0,7-0");
        prefs.SetInt("coin", 30);
    }
    EXPECT_TRUE(MovedAside().empty());
    // A second opening shows that the migrated rows and the later set were written to the file.
    Preferences again(file);
    EXPECT_EQ(again.GetInt("level", 1), 5);
    EXPECT_EQ(again.GetInt("coin", 0), 30);
}

TEST(DataDirectory, GivenDirectoryWinsThenXdgThenHome) {
    Log::SetQuiet(true);
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may invalidate the pointer that getenv returned. After this,
    // oldXdg serves only to tell set from unset.
    std::string savedXdg = oldXdg ? oldXdg : "";
    EXPECT_EQ(ResolveDataDirectory("/some/dir"), fs::path("/some/dir"));
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(ResolveDataDirectory(""), fs::path("/xdg/data/recoil"));
    // A relative path in this variable is ignored, so the choice moves on to HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(DefaultDataDirectory(), fs::path(home) / ".local/share/recoil");
    }
    // A variable that was not set must be removed again, not left empty, so later tests in this
    // process see the original environment.
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
