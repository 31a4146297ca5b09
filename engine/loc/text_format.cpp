/*
 * Replaces "{index:format}" placeholders in one left-to-right pass over the pattern. FormatText
 * checks the index and the format first and calls ToString only when both hold; otherwise it
 * copies the placeholder as written and logs a warning. ToString uses General for the default form
 * and Fixed or FixedInt for F and N, with Group adding the commas for N. The state shared between
 * calls is the mutex-guarded set of patterns already warned about.
 */
#include "engine/loc/text_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/log.h"

namespace engine {

namespace {

// Precision of a double's and a float's default form: from this many integer digits on, scientific.
constexpr int DOUBLE_GENERAL_DIGITS = 15;
constexpr int FLOAT_GENERAL_DIGITS = 7;
// Largest number of decimals a format may ask for.
constexpr int MAX_DECIMALS = 40;

// The pattern alone is the key, so a second, different fault in the same pattern stays silent.
// After the set is cleared, a pattern reported earlier can warn again.
void WarnOncePerPattern(std::string_view pattern, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (seen.size() > 4096)
            seen.clear();  // bounded: a pattern built from data must not grow this forever
        if (!seen.insert(std::string(pattern)).second) return;
    }
    // Logged after the lock is released, so a slow log call does not hold up other threads that
    // format text.
    Log::Warning("Text format \"" + std::string(pattern) + "\": " + message);
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// "1234567.5" -> "1,234,567.5" (an optional leading '-').
std::string Group(std::string s) {
    // The sign must stay out of the digit count: with it, "-123" would count as four digits and
    // come out as "-,123".
    std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    std::size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    std::string out = s.substr(0, start);
    std::size_t digits = end - start;
    for (std::size_t i = 0; i < digits; ++i) {
        // A comma goes in where the digits left are a multiple of three: for "1234567" at i = 1 (6
        // left) and i = 4 (3 left). The i > 0 test stops "123" from becoming ",123".
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += s[start + i];
    }
    out.append(s, end, std::string::npos);
    return out;
}

// True when v sits exactly halfway between two numbers of `decimals` decimals.
bool IsDecimalTie(double v, int decimals) {
    if (v == 0 || !std::isfinite(v)) return false;
    int exp = 0;
    double m = std::frexp(std::fabs(v), &exp);  // v = m * 2^exp, m in [0.5, 1)
    // A double has at most 53 significant bits, so this scaling gives a whole number and the cast
    // loses nothing.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    int e = exp - 53;
    // Worked example, 0.125 with 2 decimals: m = 0.5 and exp = -2, so mantissa = 2^52 and e = -55.
    // The 52 trailing zeros bring e to -3, and -3 + 2 = -1, a tie.
    int zeros = std::countr_zero(mantissa);
    e += zeros;  // v = odd * 2^e
    // v * 10^d = odd * 5^d * 2^(e + d): a half exactly when e + d = -1.
    return e + decimals == -1;
}

// A tie is moved to the next double away from zero, which is enough to make to_chars round
// outward: 0.125 with 2 decimals gives "0.13" and -0.125 gives "-0.13".
std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    // Halves round away from zero; to_chars rounds them to even.
    if (IsDecimalTie(v, decimals)) v = std::nextafter(v, v > 0 ? HUGE_VAL : -HUGE_VAL);
    // The largest double has 309 integer digits; with a sign, a point and MAX_DECIMALS decimals
    // that is 351 characters, so the buffer is big enough.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return NonFinite(v);
    return std::string(buf, r.ptr);
}

// Integers do not pass through double, so values above 2^53 keep every digit. There is nothing to
// round and the decimals are plain zeros: 5 with 2 decimals is "5.00".
std::string FixedInt(long long v, int decimals) {
    std::string s = std::to_string(v);
    if (decimals > 0) s += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return s;
}

// Shortest round-trip digits, placed as fixed or scientific like the general default form.
template <class F>
std::string General(F v, int generalDigits) {
    if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    // The digits are the shortest for F itself, so a float 0.1f gives "0.1" and not the longer
    // digits of its value as a double.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, r.ptr);  // "-1.2345e+06"
    bool negative = sci[0] == '-';
    std::size_t ePos = sci.find('e');
    // atoi reads the signed exponent up to the string's end: "+06" gives 6.
    int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (sci[i] != '.') digits += sci[i];
    }
    std::string out = negative ? "-" : "";
    // The exponent is one less than the number of integer digits. With a limit of 15, 1e15 is
    // written "1E+15" while 1e14 stays fixed; 0.0001 (exponent -4) stays fixed and 0.00001 becomes
    // "1E-05".
    if (exponent >= generalDigits || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e = "0" + e;
        return out + e;
    }
    if (exponent < 0) {
        // 0.0012 has digits "12" and exponent -3, so two zeros go between the point and the
        // digits.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent + 1) >= digits.size()) {
        // 1200 has digits "12" and exponent 3: four integer places are needed, so two zeros are
        // appended.
        out += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    } else {
        // 123.45 has digits "12345" and exponent 2, so the point goes after the third digit.
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

// Parses "F2", "n0", "N": the letter upper-cased and the decimals (2 when absent). False when unknown.
bool ParseSpec(std::string_view spec, char& letter, int& decimals) {
    if (spec.empty()) return false;
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so "f2" and "F2" are the
    // same.
    letter = static_cast<char>(spec[0] & ~0x20);
    if (letter != 'F' && letter != 'N') return false;
    decimals = 2;
    if (spec.size() > 1) {
        int d = 0;
        // The number must take up the whole rest of the spec: "F2x", "F+2" and an overflowing
        // count are refused. FormatNumber limits its decimals to the same 40, so the two limits
        // must change together.
        auto r = std::from_chars(spec.data() + 1, spec.data() + spec.size(), d);
        if (r.ec != std::errc() || r.ptr != spec.data() + spec.size() || d < 0 || d > MAX_DECIMALS)
            return false;
        decimals = d;
    }
    return true;
}

}  // namespace

std::string FormatArg::ToString(std::string_view spec) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    char letter = 0;
    int decimals = 0;
    // An unknown spec falls back to the default form here. FormatText has to test the spec itself
    // beforehand to keep such a placeholder as written.
    bool formatted = !spec.empty() && ParseSpec(spec, letter, decimals);
    if (!formatted) {
        if (auto* i = std::get_if<long long>(&value_)) return std::to_string(*i);
        if (auto* f = std::get_if<float>(&value_)) return General(*f, FLOAT_GENERAL_DIGITS);
        return General(std::get<double>(value_), DOUBLE_GENERAL_DIGITS);
    }
    std::string s;
    if (auto* i = std::get_if<long long>(&value_)) {
        s = FixedInt(*i, decimals);
    } else if (auto* f = std::get_if<float>(&value_)) {
        // Widening a float to double is exact, so ties are still judged on the float's own value.
        s = Fixed(static_cast<double>(*f), decimals);
    } else {
        s = Fixed(std::get<double>(value_), decimals);
    }
    // The test on the last character keeps words out of Group, which would turn "Infinity" into
    // "In,fin,ity".
    if (letter == 'N' && (s.empty() || (s.back() >= '0' && s.back() <= '9'))) s = Group(std::move(s));
    return s;
}

std::string FormatText(std::string_view pattern, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            out += '}';
            // A lone "}" is kept as it is; "}}" gives one brace and skips both.
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first "}" ends the placeholder, so in "{0}}}" the remaining "}}" is then read as a
        // literal brace.
        std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            WarnOncePerPattern(pattern, "unclosed \"{\"");
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        std::string_view indexText = inner.substr(0, inner.find(':'));
        std::string_view spec =
            indexText.size() < inner.size() ? inner.substr(indexText.size() + 1) : std::string_view{};
        std::size_t index = 0;
        // from_chars takes no spaces or minus sign for an unsigned index, so "{ 0}" and "{-1}"
        // count as broken, as does an index too large for size_t.
        auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        bool indexOk =
            !indexText.empty() && r.ec == std::errc() && r.ptr == indexText.data() + indexText.size();
        // These only receive the result of the trial parse below; ToString parses the spec again.
        char letter = 0;
        int decimals = 0;
        if (!indexOk) {
            WarnOncePerPattern(
                pattern, "placeholder \"{" + std::string(inner) + "}\" is not {index} or {index:format}");
        } else if (index >= count) {
            WarnOncePerPattern(
                pattern, "no argument " + std::to_string(index) + " (" + std::to_string(count) + " given)");
        } else if (!spec.empty() && !std::holds_alternative<std::string>(args[index].value()) &&
                   !ParseSpec(spec, letter, decimals)) {
            WarnOncePerPattern(pattern,
                               "unknown format \"" + std::string(spec) + "\" (F or N with decimals)");
        } else {
            out += args[index].ToString(spec);
            i = close + 1;
            continue;
        }
        // Each rejected placeholder ends up here and is copied with its braces; scanning goes on
        // behind it, so later placeholders are still filled.
        out.append(pattern.substr(i, close - i + 1));
        i = close + 1;
    }
    return out;
}

}  // namespace engine
