/*
 * Converts between Key values and their script names, with the enum value serving as the index
 * into one table in both directions.
 */
#include "engine/input/key.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// The order must follow Key exactly. The assertion below catches a missing or extra name, but not
// two names that changed places.
const char* const NAMES[] = {
    "None", "A",     "B",     "C",      "D",         "E",   "F",    "G",     "H",  "I",   "J", "K",
    "L",    "M",     "N",     "O",      "P",         "Q",   "R",    "S",     "T",  "U",   "V", "W",
    "X",    "Y",     "Z",     "0",      "1",         "2",   "3",    "4",     "5",  "6",   "7", "8",
    "9",    "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down"};
static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == static_cast<int>(Key::Count));

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const char* KeyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(Key::Count) ? NAMES[i] : "None";
}

// The search starts at 1, so "None" is not accepted as a key. `out` is left as it was when nothing
// matches.
bool ParseKeyName(std::string_view name, Key& out) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        if (SameText(name, NAMES[i])) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
