// The scripted-input file given with --input.
#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputScript script = engine::ParseInputScript(fuzz::Text(data, size), "fuzz");
    for (std::size_t i = 1; i < script.events.size(); ++i) {
        if (script.events[i - 1].frame > script.events[i].frame) __builtin_trap();  // must stay sorted
    }
    return 0;
}
