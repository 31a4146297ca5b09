#pragma once
// Audio: the engine's sound service. It owns the output backend and the voices that sources play on,
// and keeps every voice's state itself (clip, position, playing), so what is heard is the same on
// every backend and tests can read it on the null one. Clip positions advance with real time x pitch
// at the start of each frame, for the time that passed since the previous frame; a voice that is
// not looping stops when it reaches the end of its clip.
//
// Headless runs and tests get the null backend (the default). The app asks for the device; when none
// opens, the service logs it and goes on silently with the same behaviour.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/service.h"

namespace engine {

class Audio : public Service {
public:
    explicit Audio(AudioBackendKind requested = AudioBackendKind::Null);
    ~Audio() override;

    // The service of the current engine (added with the null backend on first use).
    static Audio& Get();

    AudioBackendKind backendKind() const { return backend_->kind(); }
    AudioBackend& backend() { return *backend_; }

    // Global volume in [0, 1] applied on top of every source.
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // Decodes a clip file once and keeps it by path. A missing or damaged file logs an error (once)
    // and gives null.
    std::shared_ptr<const AudioClip> LoadClipFile(const std::filesystem::path& path);

    // Gets a clip loaded for first use ready ahead of its first play: decoded on the background worker
    // and, once it is, handed to the output (which keeps its own copy, so the clip's goes). Nothing
    // without a sound output: headless runs never decode what they do not hear.
    void Preload(const std::shared_ptr<const AudioClip>& clip);

    // ---- Voices, for AudioSource. Ids stay valid until released.
    int AcquireVoice();
    void ReleaseVoice(int voice);
    void PlayVoice(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                   double offsetSeconds = 0);
    void StopVoice(int voice);
    void SetVoiceParams(int voice, const VoiceParams& params);
    void SeekVoice(int voice, double seconds);  // playing voices only
    bool VoicePlaying(int voice) const;
    double VoicePosition(int voice) const;  // seconds into the clip; 0 when stopped
    const std::shared_ptr<const AudioClip>& VoiceClip(int voice) const;

    int playingVoiceCount() const;
    int voiceCount() const;  // acquired and not released

    // Moves every playing voice on by `realSeconds` (the frame hook calls it).
    void Advance(double realSeconds);

    int order() const override { return 100; }
    void OnFrameStart(Engine& engine) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0;
        bool playing = false;
        bool inUse = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<int> freeVoices_;
    float listenerVolume_ = 1;
    std::map<std::string, std::shared_ptr<const AudioClip>> fileClips_;
    std::vector<std::weak_ptr<const AudioClip>> preloading_;  // decoding in the background
};

}  // namespace engine
