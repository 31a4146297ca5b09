/*
 * Keeps a source's settings and the ids of its voices, and leaves the sounding to the Audio
 * service. Play acquires one main voice on first use, PlayOneShot up to MAX_ONE_SHOTS more; they
 * are kept for reuse, through stops and disabling, until OnDestroy releases them. Setters clean
 * the value, store it and push it to the voices held. An id of -1 means no main voice yet, and
 * most methods do nothing when the service is absent.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// NaN or infinity becomes silence here, but normal speed in CleanPitch.
float CleanVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
float CleanPitch(float p) {
    return std::isfinite(p) ? std::max(p, 0.0f) : 1.0f;
}

}  // namespace

Audio* AudioSource::Service() const {
    return engine().FindService<Audio>();
}

void AudioSource::Awake() {
    // Fields may have come straight from a template.
    volume_ = CleanVolume(volume_);
    pitch_ = CleanPitch(pitch_);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (Audio* audio = Service(); audio && mainVoice_ >= 0) audio->StopVoice(mainVoice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = CleanVolume(volume);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = CleanPitch(pitch);
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushParams();
}

void AudioSource::PushParams() {
    Audio* audio = Service();
    if (!audio) return;
    if (mainVoice_ >= 0) audio->SetVoiceParams(mainVoice_, VoiceParams{volume_, pitch_, loop_});
    for (const OneShot& s : oneShots_)
        audio->SetVoiceParams(s.voice, VoiceParams{volume_ * s.volumeScale, pitch_, false});
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    Audio& audio = engine().Get<Audio>();
    if (mainVoice_ < 0) mainVoice_ = audio.AcquireVoice();
    audio.PlayVoice(mainVoice_, clip_, VoiceParams{volume_, pitch_, loop_});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) clip = clip_;
    if (!clip || !isActiveAndEnabled()) return;
    // Has no upper limit, unlike the volume: a scale of 3 at volume 0.5 passes on 1.5.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    Audio& audio = engine().Get<Audio>();
    // A free voice of the pool, else a new one while the pool is small, else the oldest copy.
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_) {
        if (!audio.VoicePlaying(s.voice)) {
            slot = &s;
            break;
        }
    }
    if (!slot && static_cast<int>(oneShots_.size()) < MAX_ONE_SHOTS) {
        oneShots_.push_back(OneShot{audio.AcquireVoice()});
        // Taken after push_back, which may move the elements.
        slot = &oneShots_.back();
    }
    if (!slot) {
        slot = &*std::min_element(oneShots_.begin(), oneShots_.end(),
                                  [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
    }
    slot->volumeScale = scale;
    // Counts starts, so the smallest value marks the oldest copy. Reusing a slot renews it.
    slot->started = ++oneShotCounter_;
    audio.PlayVoice(slot->voice, std::move(clip), VoiceParams{volume_ * scale, pitch_, false});
}

// Ends the sound but keeps the voices, so a later Play needs no new ones.
void AudioSource::Stop() {
    Audio* audio = Service();
    if (!audio) return;
    if (mainVoice_ >= 0) audio->StopVoice(mainVoice_);
    for (const OneShot& s : oneShots_) audio->StopVoice(s.voice);
}

bool AudioSource::isPlaying() const {
    Audio* audio = Service();
    if (!audio) return false;
    if (mainVoice_ >= 0 && audio->VoicePlaying(mainVoice_)) return true;
    return playingOneShots() > 0;
}

int AudioSource::playingOneShots() const {
    Audio* audio = Service();
    if (!audio) return 0;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [audio](const OneShot& s) {
        return audio->VoicePlaying(s.voice);
    }));
}

float AudioSource::time() const {
    Audio* audio = Service();
    if (!audio || mainVoice_ < 0) return 0;
    return static_cast<float>(audio->VoicePosition(mainVoice_));
}

void AudioSource::SetTime(float seconds) {
    Audio* audio = Service();
    if (!audio || mainVoice_ < 0) return;
    audio->SeekVoice(mainVoice_, seconds);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

void AudioSource::ReleaseVoices() {
    Audio* audio = Service();
    if (audio) {
        if (mainVoice_ >= 0) audio->ReleaseVoice(mainVoice_);
        for (const OneShot& s : oneShots_) audio->ReleaseVoice(s.voice);
    }
    // Forgetting the ids keeps a second call from releasing a voice twice.
    mainVoice_ = -1;
    oneShots_.clear();
}

}  // namespace engine
