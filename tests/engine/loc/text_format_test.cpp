// Text formatting with the fixed invariant culture: the results never depend on the machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loc/text_format.h"

using namespace engine;

namespace {

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(TextFormat, Table) {
    const std::vector<FormatCase> cases = {
        // Fixed point, rounding the exact binary value; exact halves go away from zero.
        {"{0:F2}", {0.2475}, "0.25"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F2}", {1.005}, "1.00"},  // 1.005 is stored a little below the half
        {"{0:F1}", {0.05f}, "0.1"},   // the float's own value, a little above the half
        {"{0:F2}", {5}, "5.00"},
        {"{0:F}", {3.14159}, "3.14"},
        {"{0:f3}", {1.0}, "1.000"},
        // Thousands separators.
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234567}, "-1,234,567"},
        {"{0:N1}", {1234.56}, "1,234.6"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:N0}", {999}, "999"},
        {"{0:N2}", {1234567.891}, "1,234,567.89"},
        {"{0:N0}", {5000000000LL}, "5,000,000,000"},
        // Default forms: integers, shortest round-trip floats and doubles.
        {"{0}", {42}, "42"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {-0.5}, "-0.5"},
        {"{0}", {100.0}, "100"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        // Composite patterns as the game writes them.
        {"{0} {1} {2}", {"LEVEL", 3, "BOSS"}, "LEVEL 3 BOSS"},
        {"{0} <color=yellow>${1}</color>", {"COLLECTED", 120}, "COLLECTED <color=yellow>$120</color>"},
        {"<size=50>{0}%</size>", {50}, "<size=50>50%</size>"},
        {"{1}/{0}", {4, 1}, "1/4"},
        {"{0}{0}", {7}, "77"},
        {"{{0}} {0}", {1}, "{0} 1"},
        {"no arguments", {}, "no arguments"},
        {"{0:F2}", {"text"}, "text"},  // strings ignore the format
        // Broken placeholders stay as written.
        {"{1}", {1}, "{1}"},
        {"{0:X4}", {255}, "{0:X4}"},
        {"{x}", {1}, "{x}"},
        {"{0", {1}, "{0"},
        {"a}b", {}, "a}b"},
    };
    Log::SetQuiet(true);
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatText(c.pattern, c.args.data(), c.args.size()), c.expected) << c.pattern;
    }
    Log::SetQuiet(false);
}

TEST(TextFormat, BrokenPatternsWarnOnce) {
    Log::SetQuiet(true);
    Log::Clear();
    for (int i = 0; i < 3; ++i) FormatText("Come back in {1} hours", {5});
    int warnings = 0;
    for (const LogEntry& e : Log::Recent()) warnings += e.text.find("no argument 1") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    Log::SetQuiet(false);
}

}  // namespace
