/*
 * Converts camera states to and from their names by searching one small table in both directions,
 * and registers the same names and numbers with the engine.
 */
#include "game/combat/camera_state.h"

#include <array>
#include <utility>

#include "engine/assets/registry.h"

namespace game {

namespace {

constexpr std::array<std::pair<std::string_view, CameraState>, 4> STATES{{
    {"Default", CameraState::Default},
    {"Win", CameraState::Win},
    {"Lose", CameraState::Lose},
    {"Fight", CameraState::Fight},
}};

}  // namespace

// The comparison is case-sensitive and takes the whole name: "Win" matches, while "win" and "Win
// 2" give no state.
std::optional<CameraState> ParseCameraState(std::string_view name) {
    for (const auto& [text, state] : STATES) {
        if (text == name) return state;
    }
    return std::nullopt;
}

std::string ToString(CameraState value) {
    for (const auto& [text, state] : STATES) {
        if (state == value) return std::string(text);
    }
    return {};
}

}  // namespace game

RECOIL_ENUM(game::CameraState, {{"Default", 0}, {"Win", 1}, {"Lose", 2}, {"Fight", 3}});
