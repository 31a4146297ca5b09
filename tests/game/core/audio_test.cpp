// Sound effects, music and haptics on the null audio and haptics backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/haptics.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/preferences.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sound_table.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a clip in memory, so no asset file is needed. The sample count is rate times seconds: 2 s
// give 16000 samples, all with the same non-zero value.
std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, float seconds) {
    constexpr int rate = 8000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * seconds), 1000);
    return std::make_shared<engine::AudioClip>(name, rate, 1, std::move(samples));
}

// One table row with a two-second clip, longer than the waits in these tests, so an effect that
// has gone quiet was stopped and did not simply run out. A delay of 0 leaves usingDelay off.
AudioManager::SfxClipsClass Sfx(const std::string& name, bool randomize, bool usingPitch, bool noSpam = false,
                                float delay = 0) {
    AudioManager::SfxClipsClass e;
    e.clipName = name;
    e.audioClip = MakeClip(name, 2);
    e.clipVolume = 0.8f;
    e.randomizePitch = randomize;
    e.usingPitch = usingPitch;
    // The half-width of the random pitch: 0.1 around 1 gives the 0.9 to 1.1 expected in the pitch
    // table.
    e.randomizeRange = 0.1f;
    e.shouldNotSpam = noSpam;
    e.usingDelay = delay > 0;
    e.delayTimer = delay;
    return e;
}

// Gives each test a new engine with preferences, an animation manager and a haptic manager. The
// AudioManager is left to the test, because its tables must be known before it wakes. Hooks and
// the preferences instance are static and outlive the engine, so they are reset both before and
// after a test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        // A fixed seed makes the random pitches repeat from run to run, so the spread check cannot
        // fail by chance.
        engine::Random::Seed(1234);
        RemoteConfigsLoader::ResetForNewRun();
        PlayerPreferences::ResetInstance();
        AudioManager::playState = {};
        // Records the shakes in place of a camera. The lambda holds this fixture's address, so
        // TearDown has to remove it before the fixture dies.
        HapticManager::cameraShake = [this](float power, float duration, float speed) {
            shakes.push_back({power, duration, speed});
        };
        engine = std::make_unique<engine::Engine>();
        // Added before the managers, which read saved settings.
        engine->AddService<engine::Preferences>();
        engine->CreateObject("AnimationManager")->AddComponent<AnimationManager>();
        // The saved vibration setting is read when the manager starts, on the first step; tests
        // that depend on it step the engine once beforehand.
        haptics = engine->CreateObject("HapticManager")->AddComponent<HapticManager>();
    }
    void TearDown() override {
        // The engine goes first, so no manager is left alive when the hooks are emptied and the
        // preferences reset.
        engine.reset();
        AudioManager::playState = {};
        HapticManager::cameraShake = {};
        PlayerPreferences::ResetInstance();
    }

    // An AudioManager whose tables are filled before it wakes, as a template would.
    AudioManager* MakeAudio(std::vector<AudioManager::SfxClipsClass> sfx,
                            std::vector<AudioManager::MainSoundsClass> music = {}) {
        engine::SceneObject* obj = engine->CreateObject("AudioManager");
        // Between Begin and EndConstruction the new component does not wake. Filling the tables
        // after EndConstruction would be too late, since waking is when the sources are set up
        // from them.
        engine->BeginConstruction(obj);
        auto* audio = obj->AddComponent<AudioManager>();
        audio->sfxClips = std::move(sfx);
        audio->mainSounds = std::move(music);
        engine->EndConstruction(obj);
        return audio;
    }
    // Ten tracks, Music-0 to Music-9, each 30 s long, so no test runs into the end of a track. The
    // volume of 0.5 is the base for the volume checks.
    static std::vector<AudioManager::MainSoundsClass> MusicTable() {
        std::vector<AudioManager::MainSoundsClass> out;
        for (int i = 0; i <= 9; ++i) {
            AudioManager::MainSoundsClass m;
            m.clipName = "Music-" + std::to_string(i);
            m.soundClip = MakeClip(m.clipName, 30);
            m.clipVolume = 0.5f;
            m.pitchAffected = true;
            out.push_back(m);
        }
        return out;
    }
    engine::Haptics& hapticService() { return engine->Get<engine::Haptics>(); }
    // The name must be in the table, because the result of FindSfx is dereferenced unchecked.
    // Effects without pitch flags share one source, so for them this can also answer true for
    // another effect.
    static bool Sounding(AudioManager& audio, const std::string& name) {
        return audio.FindSfx(name)->mySource->isPlaying();
    }

    struct Shake {
        float power, duration, speed;
    };
    std::vector<Shake> shakes;
    std::unique_ptr<engine::Engine> engine;
    HapticManager* haptics = nullptr;
};

TEST_F(AudioTest, SetUpGivesOwnSourcesOnlyToPitchedEffectsAndRegistersInTheRoot) {
    // A second Bip with its own volume, placed last in the table, shows which of two equal names
    // is kept.
    auto dup = Sfx("Bip", false, false);
    dup.clipVolume = 0.3f;
    AudioManager* audio = MakeAudio({Sfx("Bip", false, false), Sfx("GunShot", true, false),
                                     Sfx("Button", false, true), Sfx("Woo", false, false), dup},
                                    MusicTable());
    EXPECT_EQ(RootManager::audioManager.get(), audio);
    EXPECT_EQ(audio->FindSfx("Bip")->clipVolume, 0.3f);  // the later entry of a name wins
    EXPECT_EQ(audio->FindSfx("Bip")->mySource, audio->_mainSfxSource);
    EXPECT_EQ(audio->FindSfx("Woo")->mySource, audio->_mainSfxSource);
    // GunShot randomizes its pitch and Button takes the caller's, so each needs a source of its
    // own; on a shared one, changing the pitch would bend other effects that are still sounding.
    EXPECT_NE(audio->FindSfx("GunShot")->mySource, audio->_mainSfxSource);
    EXPECT_NE(audio->FindSfx("Button")->mySource, audio->FindSfx("GunShot")->mySource);
    EXPECT_TRUE(audio->mainMusicSource->loop());
    // Waking sets the music source up to loop but must not start it; music begins when the main
    // menu or PlayMusic asks for it.
    EXPECT_FALSE(audio->mainMusicSource->isPlaying());
    EXPECT_FALSE(audio->FindSfx("GunShot")->mySource->isPlaying());
}

TEST_F(AudioTest, UnknownNamesMutedSoundAndTheButtonsHaptic) {
    // The saved flag means "off", so false switches vibration on. It has to be saved before the
    // step below, in which HapticManager reads it.
    PlayerPreferences::Instance().SaveHapticState(false);
    engine->Step(kFrame);  // HapticManager starts: vibration on
    ASSERT_TRUE(haptics->isHapticsEnabled);
    AudioManager* audio = MakeAudio({Sfx("GunShot", true, false), Sfx("Button", false, true, true)});

    // Names missing from the table are ignored: no voice, no vibration and no exception.
    audio->PlaySfx("NoSuchSound");
    audio->StopSfx("NoSuchSound");
    EXPECT_EQ(engine->Get<engine::Audio>().playingVoiceCount(), 0);
    EXPECT_EQ(hapticService().requestCount(), 0u);

    audio->PlaySfx("Button", 1.3f);
    EXPECT_TRUE(Sounding(*audio, "Button"));
    EXPECT_FLOAT_EQ(audio->FindSfx("Button")->mySource->pitch(), 1.3f);  // the caller's pitch
    audio->StopSfx("Button");
    // Six frames are 0.1 s. Without the wait the second button press would fall into the throttle
    // and only one vibration would be recorded.
    engine->Run(6, kFrame);  // past the haptic throttle

    // True means muted here, as with the other saved flags.
    PlayerPreferences::Instance().SaveSoundState(true);
    audio->PlaySfx("GunShot");
    // Muting takes away the sound but not the touch: the button must still vibrate, which the
    // count of two below relies on.
    audio->PlaySfx("Button");
    EXPECT_FALSE(Sounding(*audio, "GunShot"));
    EXPECT_FALSE(Sounding(*audio, "Button"));
    // Both button presses were felt, light, and neither shook the camera.
    auto recent = hapticService().Recent();
    ASSERT_EQ(recent.size(), 2u);
    for (const auto& r : recent) EXPECT_EQ(r.kind, engine::HapticKind::LightImpact);
    EXPECT_TRUE(shakes.empty());
}

TEST_F(AudioTest, DelayedEffectIgnoresRepeatsForItsPauseOfRealTimeInSlowMotion) {
    AudioManager* audio = MakeAudio({Sfx("CoinCollect", false, false, false, 0.3f)});
    // The effect has no pitch flags, so this is the shared source, on which repeats are layered as
    // one-shots instead of cutting each other off.
    engine::AudioSource& source = *audio->FindSfx("CoinCollect")->mySource;
    // Slow motion separates the two clocks, so a pause counted in game time would give different
    // results below.
    engine->SetTimeScale(0.1f);
    // Ten calls within one frame: the first plays and starts the 0.3 s pause, and the other nine
    // are dropped.
    for (int i = 0; i < 10; ++i) audio->PlaySfx("CoinCollect");
    EXPECT_EQ(source.playingOneShots(), 1);
    engine->Run(15, kFrame);  // 0.25 s real, 0.025 s game
    audio->PlaySfx("CoinCollect");
    EXPECT_EQ(source.playingOneShots(), 1);
    // Twenty frames in all are 0.33 s of real time, past the 0.3 s pause, but only 0.033 s of game
    // time. A pause on game time would still be closed here.
    engine->Run(5, kFrame);  // 0.33 s real
    audio->PlaySfx("CoinCollect");
    EXPECT_EQ(source.playingOneShots(), 2);  // a second layered copy
    // The effect just accepted has started a new pause, so this immediate repeat is dropped and
    // the count stays at 2.
    audio->PlaySfx("CoinCollect");
    EXPECT_EQ(source.playingOneShots(), 2);
}

TEST_F(AudioTest, SlowMotionPitchTable) {
    AudioManager* audio = MakeAudio({Sfx("GunShot", true, false), Sfx("Warning", false, false, true),
                                     Sfx("Bip", false, false), Sfx("Button", false, true)});
    bool slowMotion = false;
    bool noSlowMoMode = false;
    // The hooks read the locals by reference, so the loop switches modes by assigning to them,
    // without setting the hooks again.
    AudioManager::playState.isSlowMotion = [&] { return slowMotion; };
    AudioManager::playState.isNoSlowMoModeActive = [&] { return noSlowMoMode; };
    // The pitch must stay within min and max; equal bounds mean a fixed pitch, for which the
    // spread check is skipped.
    struct Case {
        const char* name;
        bool slowMotion, noSlowMoMode;
        float callerPitch, min, max;
    };
    // The order matters: the normal Bip row comes after slow-motion rows, so a pitch left over on
    // the shared source would be caught. Warning keeps pitch 1 even in slow motion, while Bip
    // drops to between 0.65 and 0.85.
    const Case cases[] = {
        {"GunShot", true, false, 1, 0.425f, 0.525f},
        {"Warning", true, false, 1, 1, 1},
        {"Bip", true, false, 1, 0.65f, 0.85f},
        {"Button", true, false, 1.5f, 0.65f, 0.85f},  // replaces the caller's pitch too
        {"Bip", false, false, 1, 1, 1},               // the shared source is reset after slow motion
        {"GunShot", false, false, 1, 0.9f, 1.1f},     // its own random range
        {"GunShot", true, true, 1, 0.9f, 1.1f},       // the no-slow-motion mode keeps normal pitches
        {"Bip", true, true, 1, 1, 1},
        {"Button", true, true, 1.5f, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        slowMotion = c.slowMotion;
        noSlowMoMode = c.noSlowMoMode;
        // Start values outside any expected pitch, so the first draw replaces both.
        float lo = 10, hi = -10;
        // One draw could land inside the range by luck; forty show the bounds and the spread.
        for (int i = 0; i < 40; ++i) {
            audio->PlaySfx(c.name, c.callerPitch);
            float p = audio->FindSfx(c.name)->mySource->pitch();
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        SCOPED_TRACE(std::string(c.name) + (c.slowMotion ? " slow" : " normal") +
                     (c.noSlowMoMode ? " no-slow-mode" : ""));
        EXPECT_GE(lo, c.min - 1e-6f);
        EXPECT_LE(hi, c.max + 1e-6f);
        if (c.max > c.min) {
            // The spread must cover 30 percent of the range: for GunShot in slow motion, 0.1 * 0.3
            // = 0.03. A constant pitch inside the bounds would fail.
            EXPECT_GT(hi - lo, (c.max - c.min) * 0.3f);  // actually random
        }
    }
}

TEST_F(AudioTest, MusicFollowsTheLevelBlocks) {
    AudioManager* audio = MakeAudio({Sfx("Woo", false, false, true)}, MusicTable());
    int level = 1;
    AudioManager::playState.currentLevel = [&] { return level; };
    engine::AudioSource& music = *audio->mainMusicSource;
    // Rows run in order on one AudioManager, so the music left by a row is the starting point of
    // the next. Tracks change at the first level of a block of five: 1 starts Music-1, 6 starts
    // Music-2 and 11 starts Music-3. Level 45 is not a first level, so Music-3 simply plays on,
    // and 46 begins again with Music-1.
    struct Case {
        int level;
        const char* track;
        bool restarts;
    };
    const Case cases[] = {
        {1, "Music-1", true},  {5, "Music-1", false},  {6, "Music-2", true},  {7, "Music-2", false},
        {11, "Music-3", true}, {45, "Music-3", false}, {46, "Music-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Set before OnMainMenu, which asks the hook for the level when choosing the track.
        level = c.level;
        // Started so that the check below can show that returning to the menu silences effects.
        audio->PlaySfx("Woo");
        engine->Run(30, kFrame);
        // Read just before the call, so a track that plays on can be told from the same track
        // restarted at 0.
        float before = music.time();
        audio->OnMainMenu();
        EXPECT_FALSE(Sounding(*audio, "Woo"));
        ASSERT_TRUE(music.isPlaying());
        EXPECT_EQ(music.clip()->name(), c.track);
        if (c.restarts) {
            EXPECT_FLOAT_EQ(music.time(), 0);
        } else {
            // The 30 frames above are 0.5 s, so a track that was not restarted must be past 0.4 s.
            EXPECT_GT(music.time(), 0.4f);
            EXPECT_NEAR(music.time(), before, 1e-4);
        }
        EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    }
    // Called directly, the mapping ignores what is playing. The pattern repeats after 45 levels:
    // 45 and 90 both give Music-0, and 50 gives Music-1, like level 5.
    EXPECT_EQ(AudioManager::MusicNameForLevel(45, 45), "Music-0");  // what a fresh start at level 45 plays
    EXPECT_EQ(AudioManager::MusicNameForLevel(90, 45), "Music-0");
    EXPECT_EQ(AudioManager::MusicNameForLevel(50, 45), "Music-1");
}

TEST_F(AudioTest, MutedMusicPlaysNothingUntilSwitchedBackOn) {
    AudioManager* audio = MakeAudio({}, MusicTable());
    // True means muted. Both ways to start music, the menu and a direct PlayMusic, must respect
    // it.
    PlayerPreferences::Instance().SaveMusicState(true);
    PlayerPreferences::Instance().IncreaseLevel();  // saved level 2: no hook, the save store decides
    audio->OnMainMenu();
    audio->PlayMusic("Music-1", 0, true);
    EXPECT_FALSE(audio->mainMusicSource->isPlaying());

    PlayerPreferences::Instance().SaveMusicState(false);
    // Unmuting alone starts nothing; the next return to the menu does. With no music running, the
    // rule about the first level of a block does not apply.
    audio->OnMainMenu();  // not the first level of its block, but nothing plays: the block's track starts
    ASSERT_TRUE(audio->mainMusicSource->isPlaying());
    EXPECT_EQ(audio->mainMusicSource->clip()->name(), "Music-1");

    audio->PlayMusic("NoSuchTrack", 0, true);  // changing to a track the table lacks leaves the music off
    EXPECT_FALSE(audio->mainMusicSource->isPlaying());
}

TEST_F(AudioTest, PitchMusicBendsOnlyPlayingMusicAndNotWithSoundMuted) {
    AudioManager* audio = MakeAudio({}, MusicTable());
    engine::AudioSource& music = *audio->mainMusicSource;
    // The bend must not be remembered for later either: five frames on, the idle source still has
    // pitch 1.
    audio->PitchMusic(0.3f, 0.4f);  // nothing playing: nothing to bend
    engine->Run(5, kFrame);
    EXPECT_FLOAT_EQ(music.pitch(), 1);

    audio->PlayMusic("Music-2", 0, true);
    engine->SetTimeScale(0.1f);
    audio->PitchMusic(0.3f, 0.4f);
    // The bend must have arrived fully after 0.5 s of real time, although slow motion lets only a
    // tenth of that pass in the game.
    engine->Run(30, kFrame);  // 0.05 s of game time
    EXPECT_FLOAT_EQ(music.pitch(), 0.3f);
    // The second argument scales the track's own volume instead of replacing it: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(music.volume(), 0.5f * 0.4f);

    // This is the sound flag, not the music flag: the music is not muted, yet the request to
    // return to pitch 1 is ignored and 0.3 remains.
    PlayerPreferences::Instance().SaveSoundState(true);
    audio->PitchMusic(1, 1);
    engine->Run(30, kFrame);
    EXPECT_FLOAT_EQ(music.pitch(), 0.3f);
}

TEST_F(AudioTest, HapticsStartOffAndAreThrottledOnRealTime) {
    engine->Step(kFrame);
    EXPECT_FALSE(haptics->isHapticsEnabled);  // a fresh save has vibration off
    // The second argument suppresses the camera shake: false lets it happen, true asks for
    // vibration alone.
    haptics->Haptic(HapticKind::MediumImpact, false);
    ASSERT_EQ(shakes.size(), 1u);  // the shake comes without vibration too
    // The shake values belong to the kind of impact; the hook receives them as power, duration and
    // speed.
    EXPECT_FLOAT_EQ(shakes[0].power, 3);
    EXPECT_FLOAT_EQ(shakes[0].duration, 0.4f);
    EXPECT_FLOAT_EQ(shakes[0].speed, 5.5f);
    EXPECT_EQ(hapticService().requestCount(), 0u);

    haptics->isHapticsEnabled = true;  // as the settings screen does
    // Slow motion shows that the throttle runs on real time: the four frames below are 0.067 s
    // real but only 0.0067 s of game time.
    engine->SetTimeScale(0.1f);
    engine->Run(4, kFrame);  // 0.067 s real: open again
    haptics->Haptic(HapticKind::MediumImpact, false);
    engine->Step(0.02f);
    // Within the throttle neither part of the request gets through: the shake count stays at 2,
    // one from the call with vibration off and one from the accepted impact.
    haptics->Haptic(HapticKind::LightImpact, false);  // 0.02 s later: dropped entirely
    EXPECT_EQ(shakes.size(), 2u);
    ASSERT_EQ(hapticService().requestCount(), 1u);
    EXPECT_EQ(hapticService().Recent()[0].kind, engine::HapticKind::MediumImpact);
    engine->Step(0.02f);
    engine->Step(0.02f);  // 0.06 s after the accepted one
    // Accepted again, so the vibration count rises to 2, while the true argument keeps the shake
    // count where it was.
    haptics->Haptic(HapticKind::LightImpact, true);
    EXPECT_EQ(shakes.size(), 2u);
    EXPECT_EQ(hapticService().requestCount(), 2u);
}

// Checks the shipped template instead of a table built in code, so it uses no fixture and does the
// static resets itself.
TEST(AudioContent, TheSceneTableHasEveryEffectAndTrackTheGameUses) {
    engine::Log::SetQuiet(true);
    PlayerPreferences::ResetInstance();
    AudioManager::playState = {};
    {
        engine::Engine engine;
        // Needed by OnMainMenu at the end, which reads the saved level and the mute flags.
        engine.AddService<engine::Preferences>();
        // getenv returns null when the variable is not set; the path then starts at the working
        // directory, so the test must be run from the folder that contains assets.
        const char* root = std::getenv("RECOIL_SOURCE_DIR");
        engine.Get<engine::Assets>().SetRoot(std::string(root ? root : ".") + "/assets");
        engine::SceneObject* obj =
            engine::Instantiate(engine.Get<engine::Assets>().LoadTemplate("Prefabs/Managers/AudioManager"));
        auto* audio = obj->GetComponent<AudioManager>();
        ASSERT_NE(audio, nullptr);

        // These names must match the table letter for letter. PlaySfx ignores an unknown name
        // without an error, so a missing row would otherwise be noticed only as silence.
        const char* names[] = {"AkGunshot",
                               "ArmorHit",
                               "ArrowShot",
                               "Bip",
                               "Boo",
                               "Broken",
                               "Button",
                               "CoinCollect",
                               "CutRope",
                               "Death",
                               "DrumRoll",
                               "EmptyGun",
                               "Equip",
                               "Error",
                               "Explosion",
                               "FillComplete",
                               "GetCoin",
                               "GlassBreak",
                               "GoingUp",
                               "GoldBreak",
                               "Goo",
                               "GreenWin",
                               "GrenadeShot",
                               "GunHit",
                               "GunMiss",
                               "GunReloadBegin",
                               "GunReloadEnd",
                               "GunShot",
                               "GunShotEnhancer",
                               "HS",
                               "HitFlesh",
                               "LaserShot",
                               "LevelFail",
                               "LevelSuccess",
                               "OnGetHit",
                               "OnHeal",
                               "PaidWheel",
                               "RocketExplosion",
                               "RocketShot",
                               "ShopBought",
                               "ShotgunSound1",
                               "ShotgunSound2",
                               "SmallCoin",
                               "SniperSound1",
                               "Spin",
                               "Swing",
                               "Treasure",
                               "Upgrade",
                               "Upgraded",
                               "UziShot",
                               "Warning",
                               "WonReward",
                               "Woo",
                               "PopUpPositive"};
        for (const char* name : names) {
            auto* e = audio->FindSfx(name);
            // An ASSERT, because the next line dereferences the entry; the first missing name ends
            // the test.
            ASSERT_NE(e, nullptr) << name;
            EXPECT_NE(e->audioClip, nullptr) << name;
        }
        EXPECT_TRUE(audio->FindSfx("GunShot")->randomizePitch);
        // Bip must have neither pitch flag, which puts it on the shared source, while GunShot
        // above has to get its own.
        EXPECT_FALSE(audio->FindSfx("Bip")->randomizePitch || audio->FindSfx("Bip")->usingPitch);
        for (int i = 0; i <= 9; ++i) {
            auto* m = audio->FindMusic("Music-" + std::to_string(i));
            ASSERT_NE(m, nullptr) << i;
            EXPECT_TRUE(m->pitchAffected);
            // Tracks loop, so a very short one would repeat audibly.
            EXPECT_GE(m->soundClip->length(), 30.0);
        }

        // The template carries the generator's table unchanged.
        auto generated = engine.Get<engine::Assets>().Load<const SoundTable>(SoundTable::GENERATED_PATH);
        // The sizes must match before the loop, which uses one index for both tables.
        ASSERT_EQ(generated->sfxClips.size(), audio->sfxClips.size());
        for (std::size_t i = 0; i < audio->sfxClips.size(); ++i) {
            const auto& a = audio->sfxClips[i];
            const auto& g = generated->sfxClips[i];
            SCOPED_TRACE(a.clipName);
            EXPECT_EQ(a.clipName, g.clipName);
            // Compares pointers, so both tables must refer to the same loaded clip and not merely
            // to equal samples. The numbers below are compared exactly because they are meant to
            // be carried over unchanged.
            EXPECT_EQ(a.audioClip, g.audioClip);
            EXPECT_EQ(a.clipVolume, g.clipVolume);
            EXPECT_EQ(a.randomizePitch, g.randomizePitch);
            EXPECT_EQ(a.usingPitch, g.usingPitch);
            EXPECT_EQ(a.randomizeRange, g.randomizeRange);
            EXPECT_EQ(a.shouldNotSpam, g.shouldNotSpam);
            EXPECT_EQ(a.usingDelay, g.usingDelay);
            EXPECT_EQ(a.delayTimer, g.delayTimer);
        }
        ASSERT_EQ(generated->mainSounds.size(), audio->mainSounds.size());
        for (std::size_t i = 0; i < audio->mainSounds.size(); ++i) {
            EXPECT_EQ(audio->mainSounds[i].clipName, generated->mainSounds[i].clipName);
            EXPECT_EQ(audio->mainSounds[i].soundClip, generated->mainSounds[i].soundClip);
            EXPECT_EQ(audio->mainSounds[i].clipVolume, generated->mainSounds[i].clipVolume);
            EXPECT_EQ(audio->mainSounds[i].pitchAffected, generated->mainSounds[i].pitchAffected);
        }

        // The level hook is empty, so the level comes from the save; level 1 opens the first block
        // and starts Music-1.
        audio->OnMainMenu();  // fresh save: level 1
        EXPECT_TRUE(audio->mainMusicSource->isPlaying());
        EXPECT_EQ(audio->mainMusicSource->clip(), audio->FindMusic("Music-1")->soundClip);
    }
    // Runs after the inner scope has destroyed the engine, so the next test does not inherit
    // preferences created here.
    PlayerPreferences::ResetInstance();
}

}  // namespace
