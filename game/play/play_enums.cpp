#include "game/play/play_enums.h"

#include "engine/assets/registry.h"

namespace game {

RECOIL_ENUM(GameState, {{"MainMenu", 0}, {"InGame", 1}, {"DeadStage", 2}, {"WinStage", 3}, {"LevelMenu", 4}});
RECOIL_ENUM(GameMode, {{"Leveling", 0}, {"PvP", 1}, {"DunkTank", 2}, {"HitMultipleTargets", 3}});
RECOIL_ENUM(SlowMoType, {{"None", 0}, {"ToEnemy", 1}, {"ToObject", 2}});
RECOIL_ENUM(CameraStyle, {{"NewStyle", 0}, {"OldStyle", 1}});

namespace {

template <class E>
std::string NameOf(E value) {
    const engine::EnumType* type = engine::Registry::FindEnum(typeid(E));
    if (!type) return {};
    const std::string* name = type->NameOf(static_cast<long long>(value));
    return name ? *name : std::string();
}

}  // namespace

std::string ToString(GameState value) {
    return NameOf(value);
}
std::string ToString(GameMode value) {
    return NameOf(value);
}
std::string ToString(SlowMoType value) {
    return NameOf(value);
}
std::string ToString(CameraStyle value) {
    return NameOf(value);
}

}  // namespace game
