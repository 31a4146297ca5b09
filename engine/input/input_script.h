#pragma once
// Scripted input: taps and key presses by frame number, read from a small text file (the format is
// in engine/input/README.md). Used by `--input FILE`, tests and demos.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

struct InputScriptEvent {
    enum class Kind { Tap, Key, Quit };
    long long frame = 1;
    Kind kind = Kind::Tap;
    bool hasPosition = false;
    Vec2 position{0, 0};  // render pixels from the bottom-left
    Key key = Key::None;
};

struct InputScript {
    std::vector<InputScriptEvent> events;  // sorted by frame, file order within a frame
    std::vector<std::string> errors;       // "file:line: reason" for every line that was skipped
};

// Parses script text; bad lines are skipped and reported in `errors`.
InputScript ParseInputScript(std::string_view text, std::string_view sourceName);

}  // namespace engine
