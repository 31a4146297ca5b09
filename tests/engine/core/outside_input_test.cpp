// What the engine does with text from outside: log lines of any length, files that may be anything,
// JSON that may nest or overflow.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/file_read.h"
#include "engine/core/json_text_check.h"
#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Log, HugeLinesAreCutAtACharacterBoundary) {
    Log::SetQuiet(true);
    Log::Clear();
    // "value " takes 6 bytes, so with the x's the text reaches one byte short of the limit. The
    // two-byte character then straddles it, and a plain cut at the limit would split it.
    std::string huge = "value " + std::string(Log::kMaxLineBytes - 7, 'x') + "é" + std::string(1 << 20, 'y');
    Log::Error(huge);
    std::string stored = Log::Recent().back().text;
    // The 40 extra bytes leave room for the note that says how much was cut.
    EXPECT_LT(stored.size(), Log::kMaxLineBytes + 40);
    EXPECT_EQ(stored.rfind("value xxx", 0), 0u);
    EXPECT_NE(stored.find("more bytes)"), std::string::npos);
    // The two-byte character is kept whole or left out, never split.
    std::string kept = stored.substr(0, stored.find("..."));
    EXPECT_TRUE(kept.back() == 'x' || kept.substr(kept.size() - 2) == "é");
    // Text shorter than the limit comes back unchanged, with no note added.
    EXPECT_EQ(CutText("short", 10), "short");
}

TEST(ReadRegularFile, OnlyRegularFilesWithinTheLimit) {
    char tmpl[] = "/tmp/recoil-read-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::path dir = tmpl;
    std::ofstream(dir / "small") << "hello";
    std::ofstream(dir / "large") << std::string(5000, 'a');
    fs::create_directory(dir / "folder");
    // An ordinary open of a pipe for reading waits for a writer, and none ever comes here, so the
    // refusal must not depend on reading it. Likewise /dev/zero has no end to read to.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    // Links are judged by what they lead to: this one reads as "hello", while "zero" is refused as
    // a device.
    fs::create_symlink(dir / "small", dir / "link");
    struct Case {
        const char* name;
        FileRead result;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"small", FileRead::Ok, "hello", ""},
        {"link", FileRead::Ok, "hello", ""},
        {"missing", FileRead::Missing, "", ""},
        {"large", FileRead::Refused, "", "is 5000 bytes, more than the limit of 1000"},
        {"folder", FileRead::Refused, "", "is a folder"},
        {"pipe", FileRead::Refused, "", "is a pipe"},
        {"zero", FileRead::Refused, "", "is a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh strings for each case, so text or an error left from the one before cannot make a
        // check pass.
        std::string text, error;
        EXPECT_EQ(ReadRegularFile(dir / c.name, 1000, text, error), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(error, c.error);
    }
    fs::remove_all(dir);
}

TEST(CheckJsonText, DepthAndNumberRangeWithTheirPlace) {
    struct Case {
        std::string text;
        std::string problem;  // empty: fine
    };
    const Case cases[] = {
        {R"({"a": [1, 2, {"b": -3.5e10}]})", ""},
        {std::string(5, '[') + std::string(5, ']'), ""},
        {std::string(7, '[') + std::string(7, ']'), "line 1, column 7: nested deeper than 6 levels"},
        // Brackets inside strings and comments do not count; escaped quotes do not end a string.
        {"{\"s\": \"[[[[[[[[\\\"[[[[\", // [[[[[[[[\n /* {{{{{{{{ */ \"t\": 1}", ""},
        {"{\n  \"big\": 1e309\n}", "line 2, column 10: the number 1e309 is out of range"},
        {"[-1e400]", "line 1, column 2: the number -1e400 is out of range"},
        {"[1e-400, 123456789012345678901234567890]", ""},  // underflow is 0; large integers are doubles
        {"[" + std::string(400, '9') + "]",
         "line 1, column 2: the number " + std::string(40, '9') + "... (360 more bytes) is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // With a limit of 6, five brackets pass and seven are reported at column 7, the first
        // bracket too deep. Columns count from 1: in the second line of the 1e309 case, nine
        // characters come before the number, giving column 10. A double ends near 1.8e308.
        EXPECT_EQ(CheckJsonText(c.text, 6), c.problem);
    }
}
