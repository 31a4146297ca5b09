#pragma once
// The number format of the player's own culture, for numbers shown as the system would write them
// ("1.000,5" on a German system), as opposed to FormatText's fixed invariant culture. The culture is the
// process's locale (LC_ALL, LC_NUMERIC or LANG) as the C library knows it; a machine without one, or
// with only the C/POSIX locale, writes the invariant "1,000.5".
#include <string>

namespace engine {

struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";  // between groups of three digits

    static NumberFormat Invariant() { return {}; }
    // Read from the process's locale now.
    static NumberFormat FromSystem();
    // The culture in use: FromSystem() as read on first use, unless SetCurrent chose another.
    static const NumberFormat& Current();
    static void SetCurrent(NumberFormat format);
    // Back to the system's culture (read again on next use).
    static void ResetCurrent();
};

// `value` with `decimals` decimals (halves away from zero) and grouped thousands, in `format`:
// FormatNumber(1000.5, 1, german) is "1.000,5".
std::string FormatNumber(double value, int decimals, const NumberFormat& format = NumberFormat::Current());

}  // namespace engine
