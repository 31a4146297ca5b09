// Audio types that templates and scene files may name.
#include <string>

#include "engine/assets/registry.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

// Clips by resource path: <path>.wav, else <path>.ogg. Loading reads the file and its header only:
// long clips stream as they play, short ones decode on first use, or at once in the background when
// an engine with a sound output loads them (Audio::Preload; headless runs never decode them at all). A file
// whose header is bad gives a silent clip and one logged error; damage further in is logged when it is found.
RECOIL_ASSET_KIND(engine::AudioClip, "audio clip",
                  [](engine::AssetLoadContext& ctx) -> std::shared_ptr<const engine::AudioClip> {
                      const char* ext = ctx.Exists("wav") ? "wav" : "ogg";
                      auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
                          ctx.ReadBytes(ext));  // AssetNotFound when neither file exists
                      std::shared_ptr<const engine::AudioClip> clip;
                      try {
                          clip = engine::MakeAudioClip(std::move(bytes), ctx.path());
                      } catch (const engine::AudioClipError& e) {
                          // One bad sound must not take its scene with it: it plays as silence. The
                          // clip is cached, so this is said once.
                          engine::Log::Error("audio: " + ctx.FileName(ext) + ": " + e.what() +
                                             "; it plays as silence");
                          return engine::SilentClip(ctx.path());
                      }
                      if (engine::Engine::HasCurrent()) {
                          if (auto* audio = engine::Engine::Current().FindService<engine::Audio>())
                              audio->Preload(clip);
                      }
                      return clip;
                  });

RECOIL_COMPONENT(engine::AudioSource, "AudioSource", t) {
    engine::AudioSource::DescribeFields(t);
}
