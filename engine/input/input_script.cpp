/*
 * Turns script text into events in frame order, one line at a time. A line loses its comment, is
 * split into words and gives either one event or one error; a line without words gives neither. An
 * error never ends the parse, so the good lines of a faulty script still play. Sorting comes last,
 * which lets the replay walk the events with a single cursor.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// The words are views into the line, so they are valid only while the script text lives. Counting
// '\r' as a blank makes files with Windows line ends parse like others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number: "12px" stops at 'p' and fails. from_chars accepts "inf" and
// "nan", which the finite test turns away.
bool ParseFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string_view sourceName) {
    InputScript script;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before blank lines are passed over, so that reported numbers match those in an
        // editor.
        ++lineNo;
        start = end + 1;
        // A comment may follow an event: "30 tap # jump" is read as "30 tap".
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (!w.empty()) {
            auto fail = [&](const std::string& why) {
                script.errors.push_back(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + why);
            };
            InputScriptEvent e;
            auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
            if (ec != std::errc() || p != w[0].data() + w[0].size() || e.frame < 1) {
                fail("expected a frame number (1 or more), found \"" + std::string(w[0]) + "\"");
            } else if (w.size() < 2) {
                fail("missing the event after the frame number");
            } else if (w[1] == "tap") {
                e.kind = InputScriptEvent::Kind::Tap;
                // The word count is tested first because w[2] and w[3] exist only then. "30 tap 5"
                // has three words and ends in the error branch.
                if (w.size() == 4 && ParseFloat(w[2], e.position.x) && ParseFloat(w[3], e.position.y)) {
                    e.hasPosition = true;
                    script.events.push_back(e);
                } else if (w.size() == 2) {
                    script.events.push_back(e);
                } else {
                    fail("tap takes no position or two numbers: tap X Y");
                }
            } else if (w[1] == "key") {
                e.kind = InputScriptEvent::Kind::Key;
                if (w.size() != 3 || !ParseKeyName(w[2], e.key)) {
                    fail(
                        "key takes one key name (A-Z, 0-9, Space, Enter, Escape, Backspace, Tab, Left, "
                        "Right, Up, Down)");
                } else {
                    script.events.push_back(e);
                }
            } else if (w[1] == "quit" && w.size() == 2) {
                e.kind = InputScriptEvent::Kind::Quit;
                script.events.push_back(e);
            } else {
                fail("unknown event \"" + std::string(w[1]) + "\" (tap, key or quit)");
            }
        }
        if (end == text.size()) break;
    }
    // The sort must be stable to keep file order within a frame: events at 20 (tap), 10 (key) and
    // 20 (quit) become key, tap, quit.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace engine
