#pragma once
// SoundTable: the effect and music list the sound generator writes next to its clips
// (Audio/sounds.json, asset kind "soundTable"). The game plays from the AudioManager template's own
// tables; this list is what they are checked against, and loading it checks that every clip decodes.
#include <vector>

#include "game/core/audio_manager.h"

namespace game {

struct SoundTable {
    static constexpr const char* GENERATED_PATH = "Audio/sounds";

    std::vector<AudioManager::SfxClipsClass> sfxClips;
    std::vector<AudioManager::MainSoundsClass> mainSounds;
};

}  // namespace game
