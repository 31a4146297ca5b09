#pragma once
// RootManager: where every scene manager can be found. Each manager stores itself here when it is
// created and clears its slot when it goes; everyone else reads the slots. Handles, so a manager that
// is gone reads as null.
#include "engine/core/handle.h"

namespace game {

class LevelManager;
class GUIManager;
class AudioManager;
class GameplayManager;
class AnimationManager;
class ShopManager;
class BestAdManager;
class CameraManager;
class HapticManager;

struct RootManager {
    static inline engine::Ref<LevelManager> levelManager;
    static inline engine::Ref<GUIManager> uiManager;
    static inline engine::Ref<AudioManager> audioManager;
    static inline engine::Ref<GameplayManager> gameplayManager;
    static inline engine::Ref<AnimationManager> animManager;
    static inline engine::Ref<ShopManager> shopManager;
    static inline engine::Ref<BestAdManager> adManager;
    static inline engine::Ref<CameraManager> cameraManager;
    static inline engine::Ref<HapticManager> hapticManager;
};

}  // namespace game
