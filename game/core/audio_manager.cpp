/*
 * Plays sound effects and music from two tables by name. Awake creates the audio sources and
 * indexes the tables, so it has to run before a name can be found. PlaySfx then passes through
 * haptics, mute, repeat pause, volume, pitch and playback in that order. Music uses a single
 * looping source, which PlayMusic starts and PitchMusic bends with tweens. The playState hooks
 * supply slow motion and level data, with fallbacks while they are empty.
 */
#include "game/core/audio_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/audio_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/animation_manager.h"
#include "game/core/game_statics.h"
#include "game/core/haptic_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"

// The play-state hooks are filled by managers of a running game scene.
RECOIL_GAME_STATIC_RESET {
    game::AudioManager::playState = {};
}

namespace game {

namespace {

// Bounds for a random pitch, matched by exact clip name. Equal bounds mean a fixed pitch.
struct PitchRange {
    const char* name;
    float min;
    float max;
};
// Shots sound heavier and slower in slow motion; the warning keeps its pitch so it stays recognisable.
constexpr PitchRange SLOW_MOTION_PITCHES[] = {
    {"GunShot", 0.425f, 0.525f}, {"AkGunshot", 0.4f, 0.6f},
    {"UziShot", 0.4f, 0.5f},     {"GunShotEnhancer", 0.65f, 0.7f},
    {"GunMiss", 0.6f, 0.7f},     {"HitFlesh", 0.765f, 0.85f},
    {"Death", 0.6f, 1.0f},       {"Pop", 0.3f, 0.4f},
    {"Warning", 1.0f, 1.0f},
};
// Used for an effect the table above does not list; its empty name is not compared with anything.
constexpr PitchRange OTHER_SLOW_MOTION_PITCH = {"", 0.65f, 0.85f};

engine::Tweens& TweensOf(engine::Component& c) {
    return engine::Tweens::Of(c.engine());
}

}  // namespace

void AudioManager::Awake() {
    RootManager::audioManager = this;
    _mainSfxSource = object().AddComponent<engine::AudioSource>();

    SfxSources.clear();
    for (std::size_t i = 0; i < sfxClips.size(); ++i) {
        SfxClipsClass& entry = sfxClips[i];
        SfxSources[entry.clipName] = i;
        // Pitch belongs to the source, so an effect that changes it gets its own source and does
        // not bend the sounds of others.
        if (entry.randomizePitch || entry.usingPitch) {
            auto* own = object().AddComponent<engine::AudioSource>();
            own->SetClip(entry.audioClip);
            own->SetVolume(entry.clipVolume);
            entry.mySource = own;
        } else {
            entry.mySource = _mainSfxSource;
        }
    }

    auto* music = object().AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    mainMusicSource = music;
    MusicSources.clear();
    for (std::size_t i = 0; i < mainSounds.size(); ++i) MusicSources[mainSounds[i].clipName] = i;
}

void AudioManager::OnDestroy() {
    if (RootManager::audioManager.get() == this) RootManager::audioManager = nullptr;
}

// Returns a pointer into sfxClips, which stays valid only until that vector is resized. The index
// is checked against the current size in case the table was shortened after Awake.
AudioManager::SfxClipsClass* AudioManager::FindSfx(std::string_view clipName) {
    auto it = SfxSources.find(clipName);
    if (it == SfxSources.end() || it->second >= sfxClips.size()) return nullptr;
    return &sfxClips[it->second];
}

AudioManager::MainSoundsClass* AudioManager::FindMusic(std::string_view musicName) {
    auto it = MusicSources.find(musicName);
    if (it == MusicSources.end() || it->second >= mainSounds.size()) return nullptr;
    return &mainSounds[it->second];
}

float AudioManager::SlowMotionPitch(std::string_view clipName) {
    PitchRange range = OTHER_SLOW_MOTION_PITCH;
    for (const PitchRange& r : SLOW_MOTION_PITCHES) {
        if (clipName == r.name) {
            range = r;
            break;
        }
    }
    // Equal bounds skip the random draw: "Warning" gives exactly 1, while "GunShot" draws between
    // 0.425 and 0.525.
    if (range.min == range.max) return range.min;
    return engine::Random::Range(range.min, range.max);
}

// Each hook is tested before it is called, because calling an empty std::function throws. The
// no-slow-motion mode overrides a running slow motion and leaves effects at their normal pitch.
bool AudioManager::SlowMotionPitchActive() const {
    bool slowMotion = playState.isSlowMotion ? playState.isSlowMotion() : false;
    if (!slowMotion) return false;
    bool noSlowMo = playState.isNoSlowMoModeActive ? playState.isNoSlowMoModeActive()
                                                   : RemoteConfigsLoader::balance4Config.isNoSlowMoModeActive;
    return !noSlowMo;
}

void AudioManager::ClearDelayLater(std::size_t index, float seconds) {
    // The pause may outlast this manager, so the callback holds a Ref. It also keeps an index
    // instead of an entry pointer, which a resize of the table would leave dangling.
    engine::Ref<AudioManager> self(this);
    auto clear = [self, index] {
        if (self && index < self->sfxClips.size()) self->sfxClips[index].isOnDelay = false;
    };
    if (AnimationManager* anim = RootManager::animManager.get()) {
        // No tag is passed, so pauses of several effects run side by side without replacing one
        // another.
        anim->CallAfterNonScaled(clear, seconds);
    } else {
        // No scheduler in this scene: the call is this manager's own and ends with it.
        engine().Schedule(this, seconds, engine::Clock::Real, clear);
    }
}

void AudioManager::PlaySfx(std::string_view clipName, float pitch, bool fadeIn, float fadeInDuration) {
    SfxClipsClass* entry = FindSfx(clipName);
    if (!entry) return;

    // The button's tap is felt even with sound off, but never shakes the camera.
    if (entry->clipName == "Button") {
        if (HapticManager* haptics = RootManager::hapticManager.get())
            haptics->Haptic(HapticKind::LightImpact, true);
    }

    // Stands after the haptic tap and before the pause, so a muted play does not start the
    // effect's delay.
    if (PlayerPreferences::Instance().IsSoundMuted()) return;

    if (entry->usingDelay) {
        if (entry->isOnDelay) return;
        entry->isOnDelay = true;
        // The entry lies inside sfxClips, so subtracting the start of the vector gives its index.
        ClearDelayLater(static_cast<std::size_t>(entry - sfxClips.data()), entry->delayTimer);
    }

    engine::AudioSource* source = entry->mySource.get();
    if (!source) return;
    engine::Tweens& tweens = TweensOf(*this);
    // Ends a fade still running on this source. Otherwise it would go on changing the volume set
    // below, which matters most on the shared source.
    tweens.KillTarget(source);
    source->SetClip(entry->audioClip);
    source->SetVolume(entry->clipVolume);
    if (fadeIn) {
        source->SetVolume(0);
        engine::VolumeTo(*source, entry->clipVolume, fadeInDuration);
    }

    if (entry->randomizePitch) {
        // With the default range of 0.15 the pitch lies between 0.85 and 1.15. This branch comes
        // first, so an entry with both flags ignores the caller's pitch.
        source->SetPitch(engine::Random::Range(1 - entry->randomizeRange, 1 + entry->randomizeRange));
    } else if (entry->usingPitch) {
        source->SetPitch(pitch);
    }

    // Runs after the normal pitch is chosen, so slow motion replaces both a random pitch and the
    // caller's.
    if (SlowMotionPitchActive()) {
        source->SetPitch(SlowMotionPitch(entry->clipName));
    } else if (!entry->randomizePitch && !entry->usingPitch) {
        source->SetPitch(1);  // the shared source may still carry a slow-motion pitch
    }

    if (entry->shouldNotSpam) {
        source->Play();
    } else {
        source->PlayOneShot(entry->audioClip);
    }
}

void AudioManager::StopSfx(std::string_view clipName) {
    SfxClipsClass* entry = FindSfx(clipName);
    if (!entry || !entry->mySource) return;
    TweensOf(*this).KillTarget(entry->mySource.get());
    entry->mySource->Stop();
}

std::string AudioManager::MusicNameForLevel(int level, int numLevels) {
    // Levels past the last one wrap round before the block is worked out. With 45 levels, level 7
    // gives 7 / 5 = 1.4, rounded up to "Music-2", and level 47 becomes 2 and gives "Music-1".
    int n = numLevels > 0 ? level % numLevels : level;
    int block = static_cast<int>(std::ceil(static_cast<double>(n) / LEVELS_PER_TRACK));
    return "Music-" + std::to_string(block);
}

void AudioManager::OnMainMenu() {
    StopSfx("Woo");
    int level = playState.currentLevel ? playState.currentLevel() : PlayerPreferences::Instance().GetLevel();
    int numLevels = playState.numLevels ? playState.numLevels() : DEFAULT_NUM_LEVELS;
    // True for levels 1, 6, 11 and so on, where the old track must stop to let the new one start.
    // At level 7 it is false, and a track already playing carries on.
    bool firstOfBlock = (level - 1) % LEVELS_PER_TRACK == 0;
    PlayMusic(MusicNameForLevel(level, numLevels), 0, firstOfBlock);
}

void AudioManager::PlayMusic(std::string_view musicName, float fadeInDuration, bool changeMusic) {
    (void)fadeInDuration;
    if (PlayerPreferences::Instance().IsMusicMuted()) return;
    engine::AudioSource* source = mainMusicSource.get();
    if (!source) return;
    // Stopping comes before the lookup, so an unknown name with changeMusic set leaves silence.
    if (changeMusic) source->Stop();
    MainSoundsClass* entry = FindMusic(musicName);
    if (!entry) return;
    // Without changeMusic a running track wins, whatever name was asked for.
    if (source->isPlaying()) return;
    source->SetVolume(entry->clipVolume);
    source->SetClip(entry->soundClip);
    source->Play();
}

void AudioManager::StopMusic(std::string_view musicName, float fadeOutDuration) {
    (void)musicName;
    (void)fadeOutDuration;
    if (mainMusicSource) mainMusicSource->Stop();
}

void AudioManager::PitchMusic(float pitch, float volume) {
    if (PlayerPreferences::Instance().IsSoundMuted()) return;
    engine::AudioSource* source = mainMusicSource.get();
    if (!source) return;
    engine::Tweens& tweens = TweensOf(*this);
    for (const MainSoundsClass& entry : mainSounds) {
        if (!entry.pitchAffected || !source->isPlaying()) continue;
        // Removes earlier pitch and volume tweens on the music source, so entering and leaving
        // slow motion in quick succession does not leave two tweens pulling against each other.
        tweens.KillTarget(source);
        engine::PitchTo(*source, pitch, MUSIC_PITCH_DURATION);
        engine::VolumeTo(*source, entry.clipVolume * volume, MUSIC_PITCH_DURATION);
    }
}

}  // namespace game
