#pragma once
// The output side of the audio service. The service keeps the state of every voice (clip, position,
// playing) itself, so every backend behaves the same; a backend only makes that state audible.
//   Null      no output at all (headless runs, no device)
//   Device    OpenAL Soft on the default output device
//   Loopback  OpenAL Soft rendering into memory instead of a device (tests record what would be heard)
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class AudioBackendKind { Null, Device, Loopback };

const char* AudioBackendKindName(AudioBackendKind kind);

struct VoiceParams {
    float gain = 1;   // source volume x one-shot scale
    float pitch = 1;  // 0 holds the voice in place
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind kind() const = 0;

    // Voices are small integers handed out by the service; a backend may be asked about a voice it
    // has not seen yet.
    virtual void StartVoice(int voice, const std::shared_ptr<const AudioClip>& clip,
                            const VoiceParams& params, double offsetSeconds) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceParams(int voice, const VoiceParams& params) = 0;
    virtual void SeekVoice(int voice, double seconds) = 0;
    virtual void ReleaseVoice(int voice) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    // Makes a decoded clip ready to start at once (an output that keeps its own copy takes it now).
    virtual void Prepare(const std::shared_ptr<const AudioClip>&) {}
    // Called once a frame with the real time that passed since the previous frame.
    virtual void Update(double realSeconds) = 0;

    // What was rendered so far (interleaved stereo floats) and its rate; empty unless the backend
    // renders into memory. Taking the recording clears it.
    virtual std::vector<float> TakeRecording() { return {}; }
    virtual int recordingRate() const { return 0; }
};

class NullAudioBackend final : public AudioBackend {
public:
    AudioBackendKind kind() const override { return AudioBackendKind::Null; }
    void StartVoice(int, const std::shared_ptr<const AudioClip>&, const VoiceParams&, double) override {}
    void StopVoice(int) override {}
    void SetVoiceParams(int, const VoiceParams&) override {}
    void SeekVoice(int, double) override {}
    void ReleaseVoice(int) override {}
    void SetListenerVolume(float) override {}
    void Update(double) override {}
};

// Opens an OpenAL Soft backend (Device or Loopback). Null with `error` set when it cannot.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(AudioBackendKind kind, std::string& error);

}  // namespace engine
