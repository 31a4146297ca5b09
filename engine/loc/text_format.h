#pragma once
// Composite text formatting for localised strings: "{0}", "{1:F2}", "{0:N0}" with a fixed invariant
// culture, so a text reads the same on every machine.
//   {i}      the argument: integers in decimal; floats and doubles in their shortest round-trip form
//            (scientific "1E+15" from 15 integer digits on for doubles, 7 for floats, and below 1E-04)
//   {i:Fn}   fixed point with n decimals (default 2): 0.2475 -> "0.25"
//   {i:Nn}   as Fn with "," between groups of three digits: 1234567 -> "1,234,567" (N0)
//   {{ }}    literal braces
// Halves round away from zero ("0.125" -> "0.13"), judged on the exact binary value of the argument.
// A format letter other than F or N, a missing argument or a broken placeholder leaves the placeholder
// as written and logs a warning once per pattern; strings ignore the format letter.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FormatArg {
public:
    FormatArg(int v) : value_(static_cast<long long>(v)) {}                 // NOLINT: implicit on purpose
    FormatArg(long v) : value_(static_cast<long long>(v)) {}                // NOLINT
    FormatArg(long long v) : value_(v) {}                                   // NOLINT
    FormatArg(unsigned v) : value_(static_cast<long long>(v)) {}            // NOLINT
    FormatArg(unsigned long v) : value_(static_cast<long long>(v)) {}       // NOLINT
    FormatArg(unsigned long long v) : value_(static_cast<long long>(v)) {}  // NOLINT
    FormatArg(float v) : value_(v) {}                                       // NOLINT
    FormatArg(double v) : value_(v) {}                                      // NOLINT
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}           // NOLINT
    FormatArg(std::string v) : value_(std::move(v)) {}                      // NOLINT
    FormatArg(std::string_view v) : value_(std::string(v)) {}               // NOLINT

    using Value = std::variant<long long, float, double, std::string>;
    const Value& value() const { return value_; }

    // The argument alone, formatted by `spec` ("", "F2", "N0").
    std::string ToString(std::string_view spec = {}) const;

private:
    Value value_;
};

std::string FormatText(std::string_view pattern, const FormatArg* args, std::size_t count);
inline std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatText(pattern, args.begin(), args.size());
}

}  // namespace engine
