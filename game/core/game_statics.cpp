#include "game/core/game_statics.h"

#include <vector>

namespace game {
namespace {

// Filled from static initialisers, so it is built on first use rather than as a global of its own.
std::vector<StaticReset>& Resets() {
    static std::vector<StaticReset> resets;
    return resets;
}

}  // namespace

bool RegisterStaticReset(StaticReset reset) {
    if (reset) Resets().push_back(reset);
    return true;
}

void ResetGameStatics() {
    for (StaticReset reset : Resets()) reset();
}

}  // namespace game
