/*
 * Keeps a table of voices indexed by id and passes changes on to the output backend, while the
 * table decides what is playing and at which position. A source acquires an id, plays, adjusts and
 * stops it, then releases it for reuse. At the start of a frame, clips that finished decoding in
 * the background go to the backend first, then Advance moves the positions and ends voices that
 * ran out.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Audio::Audio(AudioBackendKind requested) {
    if (requested != AudioBackendKind::Null) {
        std::string error;
        backend_ = OpenOpenAlBackend(requested, error);
        if (!backend_) {
            Log::Warning(std::string("audio: ") + AudioBackendKindName(requested) + " output unavailable (" +
                         error + "), sound is off");
        }
    }
    // Covers both a request for Null and a device that did not open, so backend_ is never null and
    // other methods use it unchecked.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

Audio::~Audio() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].inUse) backend_->ReleaseVoice(static_cast<int>(i));
    }
}

Audio& Audio::Get() {
    return Engine::Current().Get<Audio>();
}

void Audio::SetListenerVolume(float volume) {
    // clamp would let NaN through, so non-finite volumes become 0 first; 1.5 becomes 1.
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    backend_->SetListenerVolume(listenerVolume_);
}

std::shared_ptr<const AudioClip> Audio::LoadClipFile(const std::filesystem::path& path) {
    // Purely textual: "a/../b.wav" and "b.wav" share one entry, but a relative and an absolute
    // path to the same file do not.
    std::string key = path.lexically_normal().string();
    auto it = fileClips_.find(key);
    if (it != fileClips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = LoadAudioClipFile(path);
    } catch (const AudioClipError& e) {
        Log::Error(std::string("audio: ") + e.what());
    }
    fileClips_[key] = clip;  // failures too, so a bad file is reported once
    return clip;
}

// Reuses the most recently released id before growing the table: with voices 0 to 2 and 1
// released, the next id is 1, not 3.
int Audio::AcquireVoice() {
    int id;
    if (!freeVoices_.empty()) {
        id = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        id = static_cast<int>(voices_.size());
        voices_.emplace_back();
    }
    voices_[static_cast<std::size_t>(id)] = Voice{};
    voices_[static_cast<std::size_t>(id)].inUse = true;
    return id;
}

void Audio::ReleaseVoice(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // The reset below clears inUse, so releasing the same id twice stops at Find and cannot put it
    // on the free list twice.
    backend_->ReleaseVoice(voice);
    *v = Voice{};
    freeVoices_.push_back(voice);
}

void Audio::PlayVoice(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                      double offsetSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    if (!clip) {
        StopVoice(voice);
        return;
    }
    double offset = std::isfinite(offsetSeconds) ? std::clamp(offsetSeconds, 0.0, clip->length()) : 0.0;
    // An offset at or past the end starts from the beginning: 5 s into a 3 s clip is clamped to 3,
    // then becomes 0.
    if (offset >= clip->length()) offset = 0;
    v->clip = std::move(clip);
    v->params = params;
    v->position = offset;
    v->playing = true;
    // A voice that is already playing gets no StopVoice first, so a backend must accept a start as
    // a restart.
    backend_->StartVoice(voice, v->clip, v->params, offset);
}

// The clip stays on the voice, so VoiceClip still returns it after a stop.
void Audio::StopVoice(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (v->playing) backend_->StopVoice(voice);
    v->playing = false;
    v->position = 0;
}

void Audio::SetVoiceParams(int voice, const VoiceParams& params) {
    Voice* v = Find(voice);
    if (!v) return;
    v->params = params;
    if (v->playing) backend_->SetVoiceParams(voice, params);
}

void Audio::SeekVoice(int voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->playing || !std::isfinite(seconds)) return;
    // Stays just below the length, so seeking to the end leaves the voice playing until the next
    // Advance ends or wraps it. The clip is set here because PlayVoice marks a voice playing only
    // with one.
    v->position = std::clamp(seconds, 0.0, std::nextafter(v->clip->length(), 0.0));
    backend_->SeekVoice(voice, v->position);
}

bool Audio::VoicePlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

double Audio::VoicePosition(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

// The reference may point into voices_, which can move when AcquireVoice grows it; copy the
// pointer to keep it longer.
const std::shared_ptr<const AudioClip>& Audio::VoiceClip(int voice) const {
    static const std::shared_ptr<const AudioClip> none;
    const Voice* v = Find(voice);
    return v ? v->clip : none;
}

int Audio::playingVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse && v.playing; }));
}

int Audio::voiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

void Audio::Advance(double realSeconds) {
    // Written as a negation so that NaN also counts as no time.
    if (!(realSeconds > 0)) realSeconds = 0;
    // Render first: the time that passed belongs to the state before this step's changes.
    backend_->Update(realSeconds);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.inUse || !v.playing || !v.clip) continue;
        v.position += realSeconds * std::max(0.0f, v.params.pitch);
        double length = v.clip->length();
        if (v.position < length) continue;
        if (v.params.loop) {
            // Handles a step that spans several loops: position 4.5 in a 2 s clip becomes 0.5.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0;
            backend_->StopVoice(static_cast<int>(i));
        }
    }
}

void Audio::Preload(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || backend_->kind() == AudioBackendKind::Null || clip->loading() != ClipLoading::OnFirstUse)
        return;
    DecodeInBackground(clip);
    // Held weakly, so a clip dropped before its decoding ends is simply forgotten by OnFrameStart.
    preloading_.push_back(clip);
}

void Audio::OnFrameStart(Engine& engine) {
    // Clips decoded in the background since the last frame go to the output.
    std::erase_if(preloading_, [this](const std::weak_ptr<const AudioClip>& weak) {
        auto clip = weak.lock();
        if (!clip) return true;
        if (!clip->decoded()) return false;
        backend_->Prepare(clip);
        return true;
    });
    Advance(engine.time().unscaledDeltaTime);
}

// Null for ids out of range or released, which turns calls on them into no-ops. A released id
// resolves again once it is reused, so its former holder must forget it.
Audio::Voice* Audio::Find(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    return v.inUse ? &v : nullptr;
}

const Audio::Voice* Audio::Find(int voice) const {
    return const_cast<Audio*>(this)->Find(voice);
}

}  // namespace engine
