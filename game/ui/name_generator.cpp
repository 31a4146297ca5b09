/*
 * Keeps one shared list of names and deals random entries from it. The first Instance call creates
 * the object and fills it through ParseNames; later calls return the same object until
 * ResetInstance drops it. References obtained from Instance must not be kept across a reset.
 */
#include "game/ui/name_generator.h"

#include <exception>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/game_statics.h"

namespace game {

namespace {
std::unique_ptr<NameGenerator>& Slot() {
    static std::unique_ptr<NameGenerator> instance;
    return instance;
}
}  // namespace

NameGenerator& NameGenerator::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<NameGenerator>();
        try {
            slot->names = ParseNames(engine::Assets::Get().Text(NAMES_PATH));
        } catch (const std::exception& e) {
            // A failed read is logged and leaves the list empty. The instance already exists by
            // then, so the read is not tried again before a reset.
            engine::Log::Error(std::string("NameGenerator: no opponent names: ") + e.what());
        }
    }
    return *slot;
}

void NameGenerator::ResetInstance() {
    Slot().reset();
}

// The list is read from the resource tree of the run that first asked for it; a later run may have another.
RECOIL_GAME_STATIC_RESET {
    NameGenerator::ResetInstance();
}

std::string NameGenerator::GetRandomEnemyName() const {
    if (names.empty()) return {};
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

std::vector<std::string> NameGenerator::ParseNames(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // A last line without a break ends at text.size(), which sets start one past it and stops the
    // loop. "Ann\r\n\nBob" has nine characters: the lines start at 0, 5 and 6, the empty one is
    // skipped, and start then becomes 10.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) out.emplace_back(line);
        start = end + 1;
    }
    return out;
}

}  // namespace game
