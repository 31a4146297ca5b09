// Text assets such as the opponent names list (one name per line; empty lines and a trailing "\r"
// dropped): read through the resource tree's text reader and parsed by the names list.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ui/name_generator.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::filesystem::path root = [] {
        engine::Log::SetQuiet(true);
        auto dir = std::filesystem::temp_directory_path() / ("recoil-fuzz-text-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Util");
        return dir;
    }();
    static engine::Engine* engine = new engine::Engine();
    std::ofstream(root / "Util/EnemyNames.txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Assets& assets = engine->Get<engine::Assets>();
    assets.SetRoot(root);
    std::vector<std::string> names =
        game::NameGenerator::ParseNames(assets.Text(game::NameGenerator::NAMES_PATH));
    for (const std::string& name : names) {
        if (name.empty() || name.find('\n') != std::string::npos) __builtin_trap();
    }
    return 0;
}
