#pragma once
// AudioSource: a component that plays clips. Play restarts the source's own clip from the start (one
// copy at a time); PlayOneShot layers another copy that may overlap the rest, on a small pool of
// voices behind the source, so quick repeats do not cut each other. Volume and pitch apply to every
// copy the source is playing, at once. Stop ends them all, and so does disabling the component.
//
// Volume is kept in [0, 1]; pitch is kept as given (at least 0: pitch 0 holds the sound in place,
// 2 plays it twice as fast and an octave up).
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
public:
    // Copies a source plays at once through PlayOneShot; a further one-shot replaces the oldest.
    static constexpr int MAX_ONE_SHOTS = 8;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops what Play started (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Plays the clip from the start, restarting it if it was playing. Nothing without a clip or
    // while the component is disabled or its object inactive.
    void Play();
    // Layers a copy of `clip` (the source's own when null) at volume x `volumeScale`; never loops.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip = nullptr, float volumeScale = 1);
    void Stop();

    // True while Play's copy or any one-shot is sounding.
    bool isPlaying() const;
    // Position of Play's copy in seconds (0 when stopped); setting it seeks while it plays.
    float time() const;
    void SetTime(float seconds);
    int playingOneShots() const;

    // Template fields by name, for the component registry (private state, one list).
    template <class Builder>
    static void DescribeFields(Builder& t) {
        t.Field("clip", &AudioSource::clip_);
        t.Field("volume", &AudioSource::volume_);
        t.Field("pitch", &AudioSource::pitch_);
        t.Field("loop", &AudioSource::loop_);
    }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int voice = -1;
        float volumeScale = 1;
        std::uint64_t started = 0;
    };
    Audio* Service() const;
    void PushParams();
    void ReleaseVoices();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    int mainVoice_ = -1;
    std::vector<OneShot> oneShots_;
    std::uint64_t oneShotCounter_ = 0;
};

}  // namespace engine
