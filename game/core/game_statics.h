#pragma once
// Process-wide state the game keeps outside any scene (hooks between managers, the save singleton, the
// remote configs, SDK subscriptions) must be forgotten between runs, so that tests booting several
// engines in one process stay independent. Whoever owns such a static registers its reset beside it,
// in its own .cpp file:
//
//   RECOIL_GAME_STATIC_RESET { HapticManager::cameraShake = nullptr; }
//
// ResetGameStatics() (called by Boot, and by test harnesses when they finish) runs every registered
// reset. Resets run in no particular order, so each one only clears its own state.
namespace game {

using StaticReset = void (*)();

// Adds a reset to the list; returns true so that it can initialise a static.
bool RegisterStaticReset(StaticReset reset);

// Runs every registered reset.
void ResetGameStatics();

}  // namespace game

#define RECOIL_GAME_STATIC_CAT2(a, b) a##b
#define RECOIL_GAME_STATIC_CAT(a, b) RECOIL_GAME_STATIC_CAT2(a, b)
#define RECOIL_GAME_STATIC_RESET \
    RECOIL_GAME_STATIC_RESET_WITH_ID(RECOIL_GAME_STATIC_CAT(recoilStaticReset_, __COUNTER__))
#define RECOIL_GAME_STATIC_RESET_WITH_ID(id)                                                                 \
    static void id();                                                                                        \
    [[maybe_unused]] static const bool RECOIL_GAME_STATIC_CAT(id, _done) = ::game::RegisterStaticReset(&id); \
    static void id()
