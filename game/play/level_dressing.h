#pragma once
// What both kinds of level template need to dress themselves: the material set of the level being
// played, from the play state's registry.
namespace game {

struct LevelMats;

// The set for LevelManager's current level; null (logged) when the play state has no sets loaded.
const LevelMats* CurrentLevelMats(const char* who);

}  // namespace game
