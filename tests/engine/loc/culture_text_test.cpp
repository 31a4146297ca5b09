// Text that follows the player's culture or the whole of Unicode: numbers in the system's own format,
// and case-insensitive matching beyond ASCII.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/loc/number_format.h"
#include "engine/loc/text_case.h"

using namespace engine;

namespace {

TEST(NumberFormatTest, CultureSeparatorsAndTheSystemsLocale) {
    struct Case {
        double value;
        int decimals;
        NumberFormat format;
        const char* expected;
    };
    const NumberFormat german{",", "."}, french{",", "\u202f"};
    const Case cases[] = {
        {1000.5, 1, NumberFormat::Invariant(), "1,000.5"},
        {1000.5, 1, german, "1.000,5"},
        {-1234567.25, 2, german, "-1.234.567,25"},
        {1234.5, 0, german, "1.235"},              // halves away from zero
        {12345.678, 2, french, "12\u202f345,68"},  // separators of more than one byte
        {0.5, 3, german, "0,500"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.decimals, c.format), c.expected) << c.value;

    // A machine with no culture, or one naming a locale it does not have, writes the invariant form.
    const char* saved = std::getenv("LC_ALL");
    std::optional<std::string> keep = saved ? std::optional<std::string>(saved) : std::nullopt;
    for (const char* name : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
        setenv("LC_ALL", name, 1);
        NumberFormat f = NumberFormat::FromSystem();
        EXPECT_EQ(f.decimalSeparator, ".") << name;
        EXPECT_EQ(f.groupSeparator, ",") << name;
    }
    if (keep) {
        setenv("LC_ALL", keep->c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }

    NumberFormat::SetCurrent(german);
    EXPECT_EQ(FormatNumber(2.5, 1), "2,5");
    NumberFormat::ResetCurrent();
}

TEST(TextCaseTest, ContainsIgnoringCaseInAnyScript) {
    struct Case {
        const char* text;
        const char* part;
        bool found;
    };
    const Case cases[] = {
        {"BlueIce", "ice", true},
        {"BlueIce", "fire", false},
        {"Glace Été", "ÉTÉ", true},
        {"ПРИВЕТ", "вет", true},
        {"Ελληνικά", "ΛΛΗΝ", true},
        {"straße", "STRASSE", false},  // one character at a time: no expansions
        {"ｆｕｌｌ", "ＦＵＬＬ", true},
        {"caf\xff", "CAF\xff", true},  // a stray byte matches itself
        {"caf\xff", "caf\xfe", false},
        {"abc", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsIgnoreCase(c.text, c.part), c.found) << c.text << " / " << c.part;
}

}  // namespace
