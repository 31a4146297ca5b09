// OpenAL Soft output: one AL source per voice, one AL buffer per decoded clip (made on first play,
// freed when no voice holds the clip any more), and for a streamed clip a small ring of AL buffers per
// voice that Update keeps filling from the clip's decoder as they play out. All sources are
// listener-relative at the origin: the game's sounds are not positioned.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_decoder.h"
#include "engine/core/log.h"

namespace engine {

const char* AudioBackendKindName(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Device:
            return "device";
        case AudioBackendKind::Loopback:
            return "loopback";
        case AudioBackendKind::Null:
            break;
    }
    return "null";
}

namespace {

constexpr int LOOPBACK_RATE = 44100;
// A recording longer than this stops growing (tests record a few seconds at most).
constexpr double MAX_RECORD_SECONDS = 120;
// Unused clip buffers are swept this often.
constexpr double SWEEP_INTERVAL = 2.0;
// A streamed voice keeps this much decoded ahead: several frames' worth at 44.1 kHz, and more than a
// stalled frame (the app caps one at 0.1 s) or a slow scene change lasts.
constexpr int STREAM_BUFFERS = 4;
constexpr int STREAM_BUFFER_FRAMES = 16384;
// The loopback renders long updates in slices no longer than this, refilling streams in between.
constexpr std::size_t LOOPBACK_SLICE_FRAMES = 8192;

class OpenAlBackend final : public AudioBackend {
public:
    ~OpenAlBackend() override {
        Bind();
        for (auto& [voice, src] : sources_) {
            alSourceStop(src);
            alSourcei(src, AL_BUFFER, 0);
            alDeleteSources(1, &src);
        }
        for (auto& [voice, stream] : streams_) alDeleteBuffers(STREAM_BUFFERS, stream.buffers);
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
    }

    bool Open(AudioBackendKind kind, std::string& error) {
        kind_ = kind;
        if (kind == AudioBackendKind::Loopback) {
            if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
                error = "ALC_SOFT_loopback is not available";
                return false;
            }
            auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            render_ =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            if (!openLoopback || !supported || !render_) {
                error = "ALC_SOFT_loopback entry points are missing";
                return false;
            }
            device_ = openLoopback(nullptr);
            if (!device_) {
                error = "cannot open a loopback device";
                return false;
            }
            if (!supported(device_, LOOPBACK_RATE, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
                error = "loopback device cannot render stereo floats";
                return false;
            }
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    LOOPBACK_RATE,
                                    0};
            context_ = alcCreateContext(device_, attrs);
        } else {
            device_ = alcOpenDevice(nullptr);
            if (!device_) {
                error = "no output device";
                return false;
            }
            context_ = alcCreateContext(device_, nullptr);
        }
        if (!context_ || !alcMakeContextCurrent(context_)) {
            error = "cannot create an OpenAL context";
            return false;
        }
        alDistanceModel(AL_NONE);
        alGetError();
        return true;
    }

    AudioBackendKind kind() const override { return kind_; }

    void StartVoice(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                    double offsetSeconds) override {
        Bind();
        if (clip && clip->streamed()) {
            StartStream(voice, clip, params, offsetSeconds);
            return;
        }
        EndStream(voice);
        ALuint src = Source(voice);
        ALuint buffer = Buffer(clip);
        if (!src || !buffer) return;
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(src, params);
        alSourcef(src, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, offsetSeconds)));
        alSourcePlay(src);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) Warn("cannot start a voice", err);
    }

    void StopVoice(int voice) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        Bind();
        alSourceStop(it->second);
        alSourcei(it->second, AL_BUFFER, 0);
        EndStream(voice);
    }

    void SetVoiceParams(int voice, const VoiceParams& params) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        Bind();
        if (auto s = streams_.find(voice); s != streams_.end() && s->second.decoder) {
            // A stream loops by going back to the start of its data, never by repeating its queue.
            s->second.loop = params.loop;
            VoiceParams once = params;
            once.loop = false;
            Apply(it->second, once);
            return;
        }
        Apply(it->second, params);
    }

    void SeekVoice(int voice, double seconds) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        Bind();
        if (auto s = streams_.find(voice); s != streams_.end() && s->second.decoder) {
            Stream& stream = s->second;
            alSourceStop(it->second);
            alSourcei(it->second, AL_BUFFER, 0);
            stream.decoder->Seek(
                static_cast<std::int64_t>(std::max(0.0, seconds) * stream.decoder->sampleRate()));
            stream.ended = false;
            Prime(it->second, stream);
            return;
        }
        alSourcef(it->second, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
        alGetError();  // seeking a stopped source is harmless
    }

    void ReleaseVoice(int voice) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        Bind();
        alSourceStop(it->second);
        alSourcei(it->second, AL_BUFFER, 0);
        alDeleteSources(1, &it->second);
        sources_.erase(it);
        if (auto s = streams_.find(voice); s != streams_.end()) {
            alDeleteBuffers(STREAM_BUFFERS, s->second.buffers);
            streams_.erase(s);
        }
    }

    void Prepare(const std::shared_ptr<const AudioClip>& clip) override {
        if (!clip || clip->streamed()) return;
        Bind();
        Buffer(clip);
    }

    void SetListenerVolume(float volume) override {
        Bind();
        alListenerf(AL_GAIN, volume);
    }

    void Update(double realSeconds) override {
        Bind();
        sinceSweep_ += realSeconds;
        if (sinceSweep_ >= SWEEP_INTERVAL) {
            sinceSweep_ = 0;
            SweepBuffers();
        }
        RefillStreams();
        if (kind_ != AudioBackendKind::Loopback || realSeconds <= 0) return;
        pendingFrames_ += realSeconds * LOOPBACK_RATE;
        auto frames = static_cast<std::size_t>(pendingFrames_);
        pendingFrames_ -= static_cast<double>(frames);
        while (frames > 0) {
            std::size_t slice = std::min(frames, LOOPBACK_SLICE_FRAMES);
            scratch_.resize(slice * 2);
            render_(device_, scratch_.data(), static_cast<ALCsizei>(slice));
            if (recorded_.size() / 2 < static_cast<std::size_t>(MAX_RECORD_SECONDS * LOOPBACK_RATE)) {
                recorded_.insert(recorded_.end(), scratch_.begin(), scratch_.end());
            }
            frames -= slice;
            RefillStreams();
        }
    }

    std::vector<float> TakeRecording() override { return std::exchange(recorded_, {}); }
    int recordingRate() const override { return kind_ == AudioBackendKind::Loopback ? LOOPBACK_RATE : 0; }

private:
    struct ClipBuffer {
        std::shared_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    // A voice playing a streamed clip: its own decoder and a ring of buffers queued on its source.
    struct Stream {
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<AudioDecoder> decoder;  // null: not streaming
        ALuint buffers[STREAM_BUFFERS] = {};
        ALenum format = AL_FORMAT_MONO16;
        bool loop = false;
        bool ended = false;  // the data ran out (and the voice does not loop)
    };

    void StartStream(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                     double offsetSeconds) {
        ALuint src = Source(voice);
        if (!src) return;
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, 0);
        Stream& stream = streams_[voice];
        if (!stream.buffers[0]) {
            alGetError();
            alGenBuffers(STREAM_BUFFERS, stream.buffers);
            if (ALenum err = alGetError(); err != AL_NO_ERROR) {
                Warn("cannot make stream buffers", err);
                streams_.erase(voice);
                return;
            }
        }
        stream.clip = clip;
        stream.decoder = clip->OpenStream();
        if (!stream.decoder) return;  // logged; the voice stays silent
        stream.format = stream.decoder->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        stream.loop = params.loop;
        stream.ended = false;
        stream.decoder->Seek(
            static_cast<std::int64_t>(std::max(0.0, offsetSeconds) * stream.decoder->sampleRate()));
        VoiceParams once = params;
        once.loop = false;
        Apply(src, once);
        Prime(src, stream);
    }

    // Fills and queues every buffer of a stopped, empty source, and plays it.
    void Prime(ALuint src, Stream& stream) {
        int queued = 0;
        for (ALuint buffer : stream.buffers) {
            if (!Fill(stream, buffer)) break;
            alSourceQueueBuffers(src, 1, &buffer);
            ++queued;
        }
        if (queued > 0) alSourcePlay(src);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) Warn("cannot start a stream", err);
    }

    // Decodes the next part of the stream into `buffer`; false when nothing is left to play.
    bool Fill(Stream& stream, ALuint buffer) {
        if (stream.ended || !stream.decoder) return false;
        const int channels = stream.decoder->channels();
        streamScratch_.resize(static_cast<std::size_t>(STREAM_BUFFER_FRAMES) *
                              static_cast<std::size_t>(channels));
        std::int64_t got = 0;
        bool rewound = false;
        try {
            while (got < STREAM_BUFFER_FRAMES) {
                std::int64_t n =
                    stream.decoder->Read(streamScratch_.data() + got * channels, STREAM_BUFFER_FRAMES - got);
                if (n > 0) {
                    got += n;
                    rewound = false;
                    continue;
                }
                // The end of the data: a looping voice goes on from the start (once per empty read,
                // so data that yields nothing at all cannot spin here).
                if (!stream.loop || rewound || !stream.decoder->Seek(0)) break;
                rewound = true;
            }
        } catch (const AudioClipError& e) {
            Log::Error(std::string("audio: ") + e.what());
            stream.decoder.reset();
        }
        if (got == 0) {
            stream.ended = true;
            return false;
        }
        alBufferData(buffer, stream.format, streamScratch_.data(),
                     static_cast<ALsizei>(got * channels * static_cast<std::int64_t>(sizeof(std::int16_t))),
                     stream.decoder ? stream.decoder->sampleRate() : stream.clip->sampleRate());
        return true;
    }

    // Requeues the buffers each stream has played out; restarts a source that ran dry while its stream
    // still had data (a frame longer than its whole queue).
    void RefillStreams() {
        for (auto& [voice, stream] : streams_) {
            if (!stream.decoder && !stream.ended) continue;
            auto it = sources_.find(voice);
            if (it == sources_.end()) continue;
            ALuint src = it->second;
            ALint processed = 0;
            alGetSourcei(src, AL_BUFFERS_PROCESSED, &processed);
            for (ALint i = 0; i < processed; ++i) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(src, 1, &buffer);
                if (Fill(stream, buffer)) alSourceQueueBuffers(src, 1, &buffer);
            }
            ALint state = 0, queued = 0;
            alGetSourcei(src, AL_SOURCE_STATE, &state);
            alGetSourcei(src, AL_BUFFERS_QUEUED, &queued);
            if (state == AL_STOPPED && queued > 0 && !stream.ended) alSourcePlay(src);
            alGetError();
        }
    }

    // The voice no longer streams (stopped, or playing a decoded clip now); its buffers are kept.
    void EndStream(int voice) {
        auto it = streams_.find(voice);
        if (it == streams_.end()) return;
        it->second.decoder.reset();
        it->second.clip.reset();
        it->second.ended = false;
    }

    // The context is current per process; several engines (tests) may each hold a backend.
    void Bind() {
        if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }

    static void Warn(const char* what, ALenum err) {
        Log::Warning(std::string("audio: ") + what + " (OpenAL error " + std::to_string(err) + ")");
    }

    static void Apply(ALuint src, const VoiceParams& p) {
        alSourcef(src, AL_GAIN, std::max(0.0f, p.gain));
        alSourcef(src, AL_PITCH, std::max(0.0f, p.pitch));
        alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    }

    ALuint Source(int voice) {
        auto it = sources_.find(voice);
        if (it != sources_.end()) return it->second;
        alGetError();
        ALuint src = 0;
        alGenSources(1, &src);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            // Out of hardware voices: this one stays silent, its state still runs in the service.
            Warn("no free output voice", err);
            return 0;
        }
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(src, AL_POSITION, 0, 0, 0);
        alSourcef(src, AL_ROLLOFF_FACTOR, 0);
        sources_[voice] = src;
        return src;
    }

    ALuint Buffer(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip) return 0;
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.buffer;
        // Decodes a clip loaded for first use unless the background got to it already; a clip whose
        // data turned out damaged has nothing to play (and said so).
        if (clip->samples().empty()) return 0;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, clip->samples().data(),
                     static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sampleRate());
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            Warn(("cannot upload clip " + clip->name()).c_str(), err);
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_[clip.get()] = ClipBuffer{clip, buffer};
        // OpenAL keeps a copy of its own: ours would only double what a sound costs in memory.
        clip->ReleaseSamples();
        return buffer;
    }

    // Frees buffers of clips that only this backend still holds. A buffer still attached to a
    // source refuses deletion; it is kept and tried again later.
    void SweepBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.use_count() > 1) {
                ++it;
                continue;
            }
            alGetError();
            alDeleteBuffers(1, &it->second.buffer);
            if (alGetError() == AL_NO_ERROR) {
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    AudioBackendKind kind_ = AudioBackendKind::Device;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    std::map<int, ALuint> sources_;
    std::map<const AudioClip*, ClipBuffer> buffers_;
    std::map<int, Stream> streams_;
    std::vector<std::int16_t> streamScratch_;
    double sinceSweep_ = 0;
    double pendingFrames_ = 0;
    std::vector<float> scratch_;
    std::vector<float> recorded_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAlBackend(AudioBackendKind kind, std::string& error) {
    if (kind == AudioBackendKind::Null) {
        error = "not an OpenAL backend";
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->Open(kind, error)) return nullptr;
    return backend;
}

}  // namespace engine
