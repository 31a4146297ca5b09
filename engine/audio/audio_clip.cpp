/*
 * Builds clips from WAV or OGG bytes, decoded at once or kept encoded until needed, and writes
 * float samples out as WAV. For a clip loaded on first use, Decode fills samples_ under
 * decodeMutex_ and then sets decoded_; ReleaseSamples undoes both, so the cycle can repeat. Errors
 * met while constructing a clip are thrown, while those from a later decode wait in decodeError_
 * until samples() logs them. Streamed clips bypass this and are read through decoders from
 * OpenStream.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_decoder.h"
#include "engine/core/background_jobs.h"
#include "engine/core/log.h"

namespace engine {

// Decode strips this exact prefix from messages, so change both together.
AudioClipError::AudioClipError(const std::string& clipName, const std::string& reason)
    : std::runtime_error("audio clip '" + clipName + "': " + reason), clipName_(clipName) {}

namespace {

// Counted in frames, so a stereo chunk holds 32768 samples.
constexpr std::int64_t CHUNK_FRAMES = 16384;

// Every frame a decoder gives, read in chunks rather than trusting the frame count in the header
// (which only bounds what is reserved up front).
// `out` keeps what was read before an error.
void ReadAll(AudioDecoder& decoder, const std::string& name, std::vector<std::int16_t>& out) {
    // The limit in frames: 1200 s at 44100 Hz is 52,920,000.
    const auto maxFrames = static_cast<std::int64_t>(AudioClip::MAX_SECONDS * decoder.sampleRate());
    const auto channels = static_cast<std::size_t>(decoder.channels());
    out.clear();
    out.reserve(static_cast<std::size_t>(std::min(decoder.frames(), maxFrames)) * channels);
    for (;;) {
        std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(CHUNK_FRAMES) * channels);
        std::int64_t got = decoder.Read(out.data() + at, CHUNK_FRAMES);
        // Cuts the chunk back to what arrived: a last read of 100 stereo frames keeps 200 samples.
        // A negative count is treated as nothing read.
        out.resize(at + static_cast<std::size_t>(std::max<std::int64_t>(got, 0)) * channels);
        if (got <= 0) break;
        // Checked after each chunk, so audio without end is stopped at most one chunk past the
        // limit.
        if (static_cast<std::int64_t>(out.size() / channels) > maxFrames) {
            throw AudioClipError(
                name, "longer than the limit of " + std::to_string(int(AudioClip::MAX_SECONDS)) + " s");
        }
    }
    if (out.empty()) throw AudioClipError(name, "no audio data");
    // Data that ends before the length its header gives was cut short.
    if (auto frames = static_cast<std::int64_t>(out.size() / channels); frames < decoder.frames()) {
        throw AudioClipError(name, "truncated: the audio data ends after " + std::to_string(frames) +
                                       " frames of " + std::to_string(decoder.frames()));
    }
}

// For callers that want all or nothing: when reading throws, the partial samples are lost with the
// local vector.
std::vector<std::int16_t> ReadAll(AudioDecoder& decoder, const std::string& name) {
    std::vector<std::int16_t> out;
    ReadAll(decoder, name, out);
    return out;
}

// A view only; the vector must outlive it.
std::span<const std::byte> BytesOf(const std::vector<std::uint8_t>& v) {
    return std::as_bytes(std::span<const std::uint8_t>(v));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // The order of checks matters: the channel count is verified before it divides the sample
    // count, and the rate before length() divides by it.
    if (channels_ != 1 && channels_ != 2) {
        throw AudioClipError(
            name_, "unsupported channel count " + std::to_string(channels_) + " (mono or stereo only)");
    }
    if (sampleRate_ < MIN_SAMPLE_RATE || sampleRate_ > MAX_SAMPLE_RATE) {
        throw AudioClipError(name_, "unsupported sample rate " + std::to_string(sampleRate_));
    }
    if (samples_.empty()) throw AudioClipError(name_, "no audio data");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw AudioClipError(name_, "sample count is not a whole number of frames");
    }
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
    if (length() > MAX_SECONDS)
        throw AudioClipError(name_, "longer than the limit of " + std::to_string(int(MAX_SECONDS)) + " s");
    // Keeps samples() from calling Decode, which would dereference encoded_, null for a clip made
    // from samples.
    decoded_ = true;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                     ClipLoading loading)
    : name_(std::move(name)), loading_(loading), encoded_(std::move(encoded)) {
    // Later code dereferences encoded_ without a check, so null becomes an empty buffer.
    if (!encoded_) encoded_ = std::make_shared<const std::vector<std::uint8_t>>();
    if (loading_ == ClipLoading::Decoded) {
        auto decoder = OpenAudioDecoder(BytesOf(*encoded_), name_);
        sampleRate_ = decoder->sampleRate();
        channels_ = decoder->channels();
        samples_ = ReadAll(*decoder, name_);
        frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
        decoded_ = true;
        return;
    }
    // Only the format is read here; decoded_ stays false and frames_ is what the header claims.
    AudioFormat format = ReadAudioFormat(BytesOf(*encoded_), name_);
    sampleRate_ = format.sampleRate;
    channels_ = format.channels;
    frames_ = format.frames;
    // ByLength can be settled only once the length is known. It must not remain, since the other
    // methods test for OnFirstUse and Streamed.
    if (loading_ == ClipLoading::ByLength) loading_ = LoadingFor(length());
}

AudioClip::~AudioClip() = default;

// Exactly 8 s still decodes whole; only longer files stream.
ClipLoading AudioClip::LoadingFor(double seconds) {
    return seconds > STREAM_LONGER_THAN_SECONDS ? ClipLoading::Streamed : ClipLoading::OnFirstUse;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    static const std::vector<std::int16_t> none;
    if (loading_ == ClipLoading::Streamed) return none;
    // A check without the lock; Decode repeats it under the lock in case another thread got there
    // first.
    if (!decoded_.load(std::memory_order_acquire)) Decode();
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // Reading and clearing the error under the lock lets only one of several callers log it.
    if (!decodeError_.empty()) {
        Log::Error(std::string("audio: ") + AudioClipError(name_, decodeError_).what());
        decodeError_.clear();
    }
    return samples_;
}

void AudioClip::Decode() const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // Two threads can both see the clip undecoded and call this; the second finds the work done.
    if (decoded_.load(std::memory_order_relaxed)) return;
    // What decodes before any damage is kept: a clip that breaks off late still plays its start.
    std::vector<std::int16_t> out;
    try {
        auto decoder = OpenAudioDecoder(BytesOf(*encoded_), name_);
        ReadAll(*decoder, name_, out);
    } catch (const AudioClipError& e) {
        std::string what = e.what();
        std::string prefix = "audio clip '" + name_ + "': ";
        // Stores the bare reason, since samples() wraps it in an AudioClipError that adds the
        // prefix again: "audio clip 'hit': no audio data" is kept as "no audio data".
        decodeError_ = what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
    }
    samples_ = std::move(out);
    // Set last, so a thread that sees true through the acquire load also sees the samples and
    // error written above. It is set after a failure too, so a damaged clip is not decoded again
    // on each request.
    decoded_.store(true, std::memory_order_release);
}

void AudioClip::ReleaseSamples() const {
    if (loading_ != ClipLoading::OnFirstUse) return;
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // An error not yet logged keeps the samples in place, so that samples() can still report it.
    if (!decoded_.load(std::memory_order_relaxed) || !decodeError_.empty()) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Whoever holds the reference from samples() must be done with its contents by now.
    std::vector<std::int16_t>().swap(samples_);
    decoded_.store(false, std::memory_order_release);
}

std::unique_ptr<AudioDecoder> AudioClip::OpenStream() const {
    if (!encoded_) return nullptr;
    try {
        // Each call opens a separate decoder, so several voices can stream one clip at their own
        // positions. The span does not own the bytes, so the shared pointer goes along with it.
        return OpenAudioDecoder(BytesOf(*encoded_), name_, encoded_);
    } catch (const AudioClipError& e) {
        Log::Error(std::string("audio: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<const AudioClip> DecodeAudioClip(std::span<const std::byte> bytes, std::string name) {
    auto decoder = OpenAudioDecoder(bytes, name);
    std::vector<std::int16_t> samples = ReadAll(*decoder, name);
    // The name is moved only now, after its last use in decoding errors.
    return std::make_shared<const AudioClip>(std::move(name), decoder->sampleRate(), decoder->channels(),
                                             std::move(samples));
}

// One mono sample is the least the constructor accepts, and it gives a length above zero (1/44100
// s).
std::shared_ptr<const AudioClip> SilentClip(std::string name) {
    return std::make_shared<const AudioClip>(std::move(name), 44100, 1, std::vector<std::int16_t>(1, 0));
}

std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioClipError(path.string(), "cannot open the file");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AudioClipError(path.string(), "cannot read the file");
    // raw is needed only until the return, because the samples are decoded in full here.
    return DecodeAudioClip(std::as_bytes(std::span<const char>(raw)), path.string());
}

std::shared_ptr<const AudioClip> MakeAudioClip(std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                                               std::string name) {
    if (!encoded || encoded->empty()) throw AudioClipError(name, "empty file");
    return std::make_shared<const AudioClip>(std::move(name), std::move(encoded), ClipLoading::ByLength);
}

void DecodeInBackground(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->loading() != ClipLoading::OnFirstUse || clip->decoded()) return;
    // A queued job does not keep the clip alive; a clip dropped before its turn is skipped. While
    // decoding, the job holds a reference, so the clip may end up being destroyed on the worker
    // thread.
    std::weak_ptr<const AudioClip> later = clip;
    BackgroundJobs::Shared().Post([later] {
        if (auto c = later.lock()) c->DecodeNow();
    });
}

void WaitForBackgroundDecoding() {
    BackgroundJobs::Shared().WaitIdle();
}

bool WriteWaveFile(const std::filesystem::path& path, std::span<const float> samples, int channels,
                   int sampleRate) {
    // Testing the channel count first avoids a division by zero in the last check, which refuses
    // partial frames such as 7 samples in stereo.
    if (channels < 1 || sampleRate <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("audio: cannot write " + path.string() + ": bad sample layout");
        return false;
    }
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        // There is no handle after a failed open, so the library is asked for its general error
        // instead.
        Log::Error("audio: cannot write " + path.string() + ": " + sf_strerror(nullptr));
        return false;
    }
    // Clip rather than wrap when a float is out of range.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The library call counts frames: 88200 stereo samples are 44100 frames. Fewer written than
    // asked is a failure.
    auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    if (!ok) Log::Error("audio: cannot write " + path.string() + ": " + sf_strerror(file));
    // Closed only after the error text was read, which needs the handle.
    sf_close(file);
    return ok;
}

}  // namespace engine
