#pragma once
// AudioManager: the game's sound effects by name, one music track per block of five levels, and the
// music's pitch in slow motion. One component of the game scene; it stores itself in RootManager.
//
// The effect and music tables are scene content (Prefabs/Managers/AudioManager). An effect that
// neither randomises nor takes the caller's pitch plays on one shared source; the others get a source
// of their own. A name the tables lack is ignored everywhere.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class AudioManager : public engine::Component {
public:
    // One sound effect of the table.
    class SfxClipsClass {
    public:
        std::string clipName = "SFX Name";
        std::shared_ptr<const engine::AudioClip> audioClip;
        float clipVolume = 1;
        bool randomizePitch = false;  // a random pitch in [1 - randomizeRange, 1 + randomizeRange]
        bool usingPitch = false;      // the caller's pitch
        float randomizeRange = 0.15f;
        engine::Ref<engine::AudioSource> mySource;  // set at creation
        bool shouldNotSpam = false;                 // restart on its source instead of layering another copy
        bool usingDelay = false;  // after a play, ignore plays of this effect for delayTimer (real time)
        bool isOnDelay = false;   // run-time state of that pause
        float delayTimer = 0;
    };

    // One music track of the table.
    class MainSoundsClass {
    public:
        std::string clipName = "Music Name";
        std::shared_ptr<const engine::AudioClip> soundClip;
        float clipVolume = 1;
        bool pitchAffected = false;  // follows PitchMusic (slow motion)
    };

    // What this manager reads from the play state. GameplayManager and LevelManager set these when
    // they exist; until then slow motion is off and the level comes from the save store.
    struct PlayStateHooks {
        // GameplayManager::slowMoType is not none. Empty: false.
        std::function<bool()> isSlowMotion;
        // GameplayManager's copy of Balancing4::isNoSlowMoModeActive. Empty: the remote record's value.
        std::function<bool()> isNoSlowMoModeActive;
        // LevelManager::currentLevel. Empty: the saved level.
        std::function<int()> currentLevel;
        // LevelManager::numLevels. Empty: DEFAULT_NUM_LEVELS.
        std::function<int()> numLevels;
    };
    static inline PlayStateHooks playState;
    static constexpr int DEFAULT_NUM_LEVELS = 45;

    // Level blocks share a track: levels 1..5 play "Music-1", 6..10 "Music-2", ...
    static constexpr int LEVELS_PER_TRACK = 5;
    // PitchMusic's tween length, game time.
    static constexpr float MUSIC_PITCH_DURATION = 0.035f;

    // ---- Scene content
    std::vector<SfxClipsClass> sfxClips;
    std::vector<MainSoundsClass> mainSounds;

    // ---- Built at creation: table entries by clipName (a later entry replaces an earlier one), as
    // indices into sfxClips / mainSounds.
    std::map<std::string, std::size_t, std::less<>> SfxSources;
    std::map<std::string, std::size_t, std::less<>> MusicSources;
    engine::Ref<engine::AudioSource> _mainSfxSource;
    engine::Ref<engine::AudioSource> mainMusicSource;

    void Awake() override;
    void OnDestroy() override;

    // Plays an effect. Callers pass pitch 1, no fade and 0.5 s unless they need otherwise.
    void PlaySfx(std::string_view clipName, float pitch = 1, bool fadeIn = false,
                 float fadeInDuration = 0.5f);
    // Stops the effect's source and its fade.
    void StopSfx(std::string_view clipName);

    // Starts the track of the current level block (main menu, music switched back on, wheel closed).
    void OnMainMenu();
    // Starts a track unless music is muted; with changeMusic the running one stops first. A track that
    // is already playing continues. `fadeInDuration` is not used.
    void PlayMusic(std::string_view musicName, float fadeInDuration = 0, bool changeMusic = false);
    // Stops the music at once; both arguments are ignored.
    void StopMusic(std::string_view musicName = {}, float fadeOutDuration = 0);
    // Bends the playing music toward `pitch` and clipVolume x `volume` (slow motion: 0.3, 0.4; back: 1, 1).
    void PitchMusic(float pitch, float volume);

    // The track name for a level: "Music-" and the level's block within numLevels, rounded up.
    static std::string MusicNameForLevel(int level, int numLevels);
    // The pitch an effect plays at in slow motion.
    static float SlowMotionPitch(std::string_view clipName);

    SfxClipsClass* FindSfx(std::string_view clipName);
    MainSoundsClass* FindMusic(std::string_view musicName);

private:
    bool SlowMotionPitchActive() const;
    void ClearDelayLater(std::size_t index, float seconds);
};

}  // namespace game
