// Template and scene names of sound, haptics and the small visual helpers, and the sound table kind.
#include <string>

#include "engine/assets/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/rotate.h"
#include "game/core/sound_table.h"

using SfxClipsClass = game::AudioManager::SfxClipsClass;
using MainSoundsClass = game::AudioManager::MainSoundsClass;

// mySource and isOnDelay are run-time state, not scene content.
RECOIL_RECORD(SfxClipsClass, "SfxClipsClass", t) {
    // The quoted name is separate from the member pointer: renaming the member in C++ does not
    // change the name the content uses, and changing the string does.
    t.Field("clipName", &SfxClipsClass::clipName);
    t.Field("audioClip", &SfxClipsClass::audioClip);
    t.Field("clipVolume", &SfxClipsClass::clipVolume);
    t.Field("randomizePitch", &SfxClipsClass::randomizePitch);
    t.Field("usingPitch", &SfxClipsClass::usingPitch);
    t.Field("randomizeRange", &SfxClipsClass::randomizeRange);
    t.Field("shouldNotSpam", &SfxClipsClass::shouldNotSpam);
    t.Field("usingDelay", &SfxClipsClass::usingDelay);
    t.Field("delayTimer", &SfxClipsClass::delayTimer);
}

// A track names its sound "soundClip" where an effect uses "audioClip", so entries cannot simply
// be moved between the two tables.
RECOIL_RECORD(MainSoundsClass, "MainSoundsClass", t) {
    t.Field("clipName", &MainSoundsClass::clipName);
    t.Field("soundClip", &MainSoundsClass::soundClip);
    t.Field("clipVolume", &MainSoundsClass::clipVolume);
    t.Field("pitchAffected", &MainSoundsClass::pitchAffected);
}

// Only the two tables are content. The name maps and audio sources are built from them in
// AudioManager::Awake, so the tables must be filled by then.
RECOIL_COMPONENT(game::AudioManager, "AudioManager", t) {
    t.Field("sfxClips", &game::AudioManager::sfxClips);
    t.Field("mainSounds", &game::AudioManager::mainSounds);
}

// isHapticsEnabled comes from the save store when the scene starts, never from the scene.
RECOIL_COMPONENT(game::HapticManager, "HapticManager", t) {
    (void)t;
}

RECOIL_COMPONENT(game::Rotate, "Rotate", t) {
    t.Field("speed", &game::Rotate::speed);
    t.Field("eulerAngles", &game::Rotate::eulerAngles);
}

// Turns a JSON document into a SoundTable. Either list may be absent, and the table then keeps
// that member as it was constructed.
RECOIL_ASSET_KIND(game::SoundTable, "soundTable",
                  [](engine::AssetLoadContext& ctx) -> std::shared_ptr<game::SoundTable> {
                      engine::Json doc = ctx.ReadJson("soundTable");
                      // The loop below relies on named keys, so a document of another JSON type,
                      // such as an array, is reported first.
                      if (!doc.is_object())
                          ctx.Fail("", std::string("expected an object, found ") + doc.type_name());
                      // A misspelt key such as "sfxClip" is reported by name instead of quietly
                      // leaving its list unread. "kind" is accepted here, though this loader does
                      // not use its value.
                      for (auto it = doc.begin(); it != doc.end(); ++it) {
                          if (it.key() != "kind" && it.key() != "sfxClips" && it.key() != "mainSounds")
                              ctx.Fail(it.key(), "unknown key");
                      }
                      auto table = std::make_shared<game::SoundTable>();
                      // One reader serves both lists, so its file name and asset store are set
                      // before the first Read.
                      engine::FieldReader reader;
                      reader.file = ctx.FileName("json");
                      reader.assets = &ctx.assets();
                      if (doc.contains("sfxClips")) {
                          // The result of Key is held in a local that lives through the Read and
                          // ends with the block, before the next list makes its own.
                          auto key = reader.Key("sfxClips");
                          engine::FieldCodec<std::vector<SfxClipsClass>>::Read(doc["sfxClips"],
                                                                               table->sfxClips, reader);
                      }
                      if (doc.contains("mainSounds")) {
                          auto key = reader.Key("mainSounds");
                          engine::FieldCodec<std::vector<MainSoundsClass>>::Read(doc["mainSounds"],
                                                                                 table->mainSounds, reader);
                      }
                      return table;
                  });
