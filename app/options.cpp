/*
 * Turns the argument strings into an Options value in one pass from left to right. A flag with a
 * value takes the next argument through a small lambda, and number and list helpers then check the
 * text strictly. The first problem ends the parse with a message in `error` and no options, while
 * a flag that is absent leaves the struct's default in place.
 */
#include "app/options.h"

#include <charconv>
#include <cstdio>

namespace app {
namespace {

// The second test demands that the whole string was used: "12" passes, while "12x", " 12" and an
// empty string fail. A number too large for long long is reported through `ec`.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Reads exactly `count` numbers from 0 to 100000. The last piece runs to the end of the string, so
// a surplus separator lands in it and fails: "1x2x3" with a count of 2 leaves "2x3". On failure
// `out` may already be partly written.
bool ParseList(const std::string& s, char sep, int count, int* out) {
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t end = s.find(sep, start);
        if (i < count - 1 && end == std::string::npos) return false;
        if (i == count - 1) end = s.size();
        long long v = 0;
        if (!ParseInt(s.substr(start, end - start), v) || v < 0 || v > 100000) return false;
        out[i] = static_cast<int>(v);
        start = end + 1;
    }
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: recoil [--headless] [--frames N] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "              [--remote-config FILE] [--input FILE] [--screenshot FILE] [--size WxH]\n"
           "              [--safe-area X,Y,W,H]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value so the loop does not read it as a flag; `a` still refers to
        // the flag for the messages. The next argument is taken whatever it looks like, even if it
        // starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty path would quietly mean the default one (the player's real saves, for --data-dir).
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = a + " needs a non-empty path";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 100000000) {
                // A missing value has already set `error`, and that text is kept. This relies on
                // the caller passing an empty `error`.
                if (error.empty()) error = "--frames takes a whole number";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n = 0;
            // The upper bound is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFll) {
                if (error.empty()) error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return std::nullopt;
        } else if (a == "--remote-config") {
            if (!path(o.remoteConfig)) return std::nullopt;
        } else if (a == "--input") {
            if (!path(o.inputFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot)) return std::nullopt;
        } else if (a == "--size") {
            int wh[2];
            // ParseList lets zeros through, which suits the safe area, so a zero width or height
            // is refused here.
            if (!value(v) || !ParseList(v, 'x', 2, wh) || wh[0] == 0 || wh[1] == 0) {
                if (error.empty()) error = "--size takes WxH";
                return std::nullopt;
            }
            o.width = wh[0];
            o.height = wh[1];
        } else if (a == "--safe-area") {
            int r[4];
            if (!value(v) || !ParseList(v, ',', 4, r)) {
                if (error.empty()) error = "--safe-area takes X,Y,W,H";
                return std::nullopt;
            }
            o.hasSafeArea = true;
            o.safeX = r[0];
            o.safeY = r[1];
            o.safeW = r[2];
            o.safeH = r[3];
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
