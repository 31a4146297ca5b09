// Audio types that templates and scene files may name.
#include <string>

#include "engine/assets/registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

// Clips by resource path: <path>.wav, else <path>.ogg, decoded once (the assets service caches them).
// A file that cannot be decoded gives a silent clip and one logged error.
RECOIL_ASSET_KIND(
    engine::AudioClip, "audio clip",
    [](engine::AssetLoadContext& ctx) -> std::shared_ptr<const engine::AudioClip> {
        const char* ext = ctx.Exists("wav") ? "wav" : "ogg";
        std::vector<std::uint8_t> bytes = ctx.ReadBytes(ext);  // AssetNotFound when neither file exists
        try {
            return engine::DecodeAudioClip(std::as_bytes(std::span<const std::uint8_t>(bytes)), ctx.path());
        } catch (const engine::AudioClipError& e) {
            // One bad sound must not take its scene with it: it plays as silence. The
            // clip is cached, so this is said once.
            engine::Log::Error("audio: " + ctx.FileName(ext) + ": " + e.what() + "; it plays as silence");
            return engine::SilentClip(ctx.path());
        }
    });

RECOIL_COMPONENT(engine::AudioSource, "AudioSource", t) {
    engine::AudioSource::DescribeFields(t);
}
