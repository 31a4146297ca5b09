#include "engine/loc/number_format.h"

#include <langinfo.h>
#include <locale.h>

#include <optional>

#include "engine/loc/text_format.h"

namespace engine {
namespace {

std::optional<NumberFormat>& Chosen() {
    static std::optional<NumberFormat> chosen;
    return chosen;
}

}  // namespace

NumberFormat NumberFormat::FromSystem() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!loc) return Invariant();  // the environment names a locale this machine does not have
    NumberFormat f;
    const char* decimal = nl_langinfo_l(RADIXCHAR, loc);
    const char* group = nl_langinfo_l(THOUSEP, loc);
    // The C/POSIX locale has no group separator: that is a machine without a culture, not one that
    // writes numbers ungrouped.
    if (decimal && *decimal && group && *group) {
        f.decimalSeparator = decimal;
        f.groupSeparator = group;
    }
    freelocale(loc);
    return f;
}

const NumberFormat& NumberFormat::Current() {
    auto& chosen = Chosen();
    if (!chosen) chosen = FromSystem();
    return *chosen;
}

void NumberFormat::SetCurrent(NumberFormat format) {
    Chosen() = std::move(format);
}

void NumberFormat::ResetCurrent() {
    Chosen().reset();
}

std::string FormatNumber(double value, int decimals, const NumberFormat& format) {
    // The invariant form has '.' and ',' only as separators; each is swapped for the culture's own.
    int places = decimals < 0 ? 0 : (decimals > 40 ? 40 : decimals);
    std::string invariant = FormatArg(value).ToString("N" + std::to_string(places));
    std::string out;
    out.reserve(invariant.size() + 4);
    for (char c : invariant) {
        if (c == '.') {
            out += format.decimalSeparator;
        } else if (c == ',') {
            out += format.groupSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
