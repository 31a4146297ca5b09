#pragma once
// The play state's enumerations, stored as 32-bit integers and registered so templates and scenes can
// name their members.
#include <cstdint>
#include <string>

namespace game {

// The level's state. LevelMenu is only entered while a pop-up shell that a screen carries is open.
enum class GameState : std::int32_t { MainMenu = 0, InGame = 1, DeadStage = 2, WinStage = 3, LevelMenu = 4 };

// What the current level is. Every member but Leveling builds an arena match instead of a level
// template; the member name is the parameter of "World_Created" and "Game_Started".
enum class GameMode : std::int32_t { Leveling = 0, PvP = 1, DunkTank = 2, HitMultipleTargets = 3 };
inline constexpr int GAME_MODE_COUNT = 4;

// What the running slow motion aims at.
enum class SlowMoType : std::int32_t { None = 0, ToEnemy = 1, ToObject = 2 };

// NewStyle: the cameras follow the player's corridor follower; OldStyle: they follow the player.
enum class CameraStyle : std::int32_t { NewStyle = 0, OldStyle = 1 };

// Member names as the registry spells them ("PvP"); empty for a value outside the enumeration.
std::string ToString(GameState value);
std::string ToString(GameMode value);
std::string ToString(SlowMoType value);
std::string ToString(CameraStyle value);

}  // namespace game
