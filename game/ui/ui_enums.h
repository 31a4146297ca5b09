#pragma once
// The screens' enumerations, stored as 32-bit integers and registered so templates and scenes can name
// their members.
#include <cstdint>
#include <string>

namespace game {

// What the screen manager shows. SetUIState takes MainMenu, InGame, FailLevel and SuccessLevel; Preload
// holds until the first main-menu intro has finished, LevelMenu only while a pop-up shell is open.
enum class UIState : std::int32_t {
    Preload = 0,
    MainMenu = 1,
    InGame = 2,
    FailLevel = 3,
    SuccessLevel = 4,
    LevelMenu = 5
};

// Which layout the end-level screen builds.
enum class EndScreen : std::int32_t { Success = 0, Fail = 1 };

// Features whose unlock is announced and whose menu entries show from their unlock level on.
enum class GameFeature : std::int32_t { WeaponUpgrades = 0, WeaponShop = 1, Arena = 2 };

// Member names as the registry spells them; empty for a value outside the enumeration.
std::string ToString(UIState value);
std::string ToString(EndScreen value);
std::string ToString(GameFeature value);

}  // namespace game
