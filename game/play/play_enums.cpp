/*
 * Registers the enumerations' member names with their numbers, and ToString reads the names back
 * through engine::EnumName.
 */
#include "game/play/play_enums.h"

#include "engine/assets/registry.h"

namespace game {

// In these four tables each number must equal the member's value in the header, or a name would
// stand for a different member.
RECOIL_ENUM(GameState, {{"MainMenu", 0}, {"InGame", 1}, {"DeadStage", 2}, {"WinStage", 3}, {"LevelMenu", 4}});
RECOIL_ENUM(GameMode, {{"Leveling", 0}, {"PvP", 1}, {"DunkTank", 2}, {"HitMultipleTargets", 3}});
RECOIL_ENUM(SlowMoType, {{"None", 0}, {"ToEnemy", 1}, {"ToObject", 2}});
RECOIL_ENUM(CameraStyle, {{"NewStyle", 0}, {"OldStyle", 1}});

std::string ToString(GameState value) {
    return engine::EnumName(value);
}
std::string ToString(GameMode value) {
    return engine::EnumName(value);
}
std::string ToString(SlowMoType value) {
    return engine::EnumName(value);
}
std::string ToString(CameraStyle value) {
    return engine::EnumName(value);
}

}  // namespace game
