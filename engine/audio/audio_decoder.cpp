/*
 * Turns encoded audio bytes held in memory into 16-bit PCM through one of two libraries, behind
 * the AudioDecoder interface. OpenAudioDecoder looks at the first four bytes: an Ogg stream goes
 * to VorbisDecoder first, and whatever that one declines, like any other data, goes to
 * SndfileDecoder. Both read through C callbacks over a MemoryFile of their own, and both pass the
 * header through CheckFormat before a caller gets the decoder. ReadAudioFormat answers the header
 * question alone, parsing Ogg pages by hand for Vorbis and opening a decoder for the rest.
 * Failures leave as AudioClipError carrying the clip's name.
 */
#include "engine/audio/audio_decoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// The encoded bytes as a seekable file, for both libraries' read callbacks.
struct MemoryFile {
    // Borrowed, not owned: the decoder holding this struct must not outlive the bytes, which is
    // what its keepAlive_ is for.
    const unsigned char* data = nullptr;
    std::int64_t size = 0;
    std::int64_t pos = 0;

    // Copies at most what is left and returns that count, so a short read is how the libraries
    // learn of the end. With size 100 and pos 90, a request for 30 bytes gives 10, and the next
    // one 0.
    std::int64_t Read(void* out, std::int64_t count) {
        // The inner max keeps the upper bound at 0 or more, since std::clamp requires its bounds
        // in order.
        std::int64_t n = std::clamp<std::int64_t>(size - pos, 0, std::max<std::int64_t>(count, 0));
        if (n > 0) std::memcpy(out, data + pos, static_cast<std::size_t>(n));
        pos += n;
        return n;
    }
    // -1 when the target lies outside the file.
    std::int64_t Seek(std::int64_t offset, int whence) {
        std::int64_t base = whence == SEEK_CUR ? pos : whence == SEEK_END ? size : 0;
        std::int64_t next = base + offset;
        // Landing exactly on size is allowed: it is the end position, and seeking there is a
        // common way to measure a file. A refused seek leaves pos where it was.
        if (next < 0 || next > size) return -1;
        pos = next;
        return pos;
    }
};

// Shared by both decoders and by ReadAudioFormat, so a clip is accepted or refused by the same
// limits whichever way its header is read.
void CheckFormat(const std::string& name, int channels, int sampleRate, std::int64_t frames) {
    if (channels != 1 && channels != 2) {
        throw AudioClipError(
            name, "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)");
    }
    if (sampleRate < AudioClip::MIN_SAMPLE_RATE || sampleRate > AudioClip::MAX_SAMPLE_RATE)
        throw AudioClipError(name, "unsupported sample rate " + std::to_string(sampleRate));
    if (frames <= 0) throw AudioClipError(name, "no audio data");
    // Comes after the rate check, so the division uses a rate already in range. The cast keeps
    // fractions of a second: 66150 frames at 44100 Hz count as 1.5 s, not 1.
    if (static_cast<double>(frames) / sampleRate > AudioClip::MAX_SECONDS)
        throw AudioClipError(
            name, "longer than the limit of " + std::to_string(int(AudioClip::MAX_SECONDS)) + " s");
}

// Whether an Ogg stream ends as a whole one does: with a complete page, marked as the end of the stream,
// right at the end of the bytes. A stream cut short decodes without complaint up to the cut, so this is
// how the cut shows.
bool OggEndsWhole(std::span<const std::byte> bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    constexpr std::size_t HEADER = 27;       // capture pattern to the segment count
    // 27 + 255 + 255 * 255 = 65307. The last page cannot start further than this from the end,
    // which bounds the backward search.
    constexpr std::size_t MAX_PAGE = 65307;  // header, 255 lacing values of 255 bytes each
    std::size_t lowest = n > MAX_PAGE ? n - MAX_PAGE : 0;
    // Walks backwards from the last place where a fixed header still fits.
    for (std::size_t at = n >= HEADER ? n - HEADER : 0;; --at) {
        if (std::memcmp(b + at, "OggS", 4) == 0 && b[at + 4] == 0 && at + HEADER <= n) {
            std::size_t segments = b[at + 26];
            if (at + HEADER + segments <= n) {
                std::size_t size = HEADER + segments;
                // A page is its header, its lacing table and the sum of the lacing values. With
                // two segments of 255 and 45 bytes that is 27 + 2 + 300 = 329.
                for (std::size_t i = 0; i < segments; ++i) size += b[at + HEADER + i];
                // Payload bytes may spell "OggS" by chance. Only a page whose computed size ends
                // exactly at the last byte counts; any other match is passed over and the search
                // goes on.
                if (at + size == n) return (b[at + 5] & 0x04) != 0;  // the end-of-stream flag
            }
        }
        // Tested before the decrement: at is unsigned and would wrap around below 0.
        if (at == lowest) return false;
    }
}

// Reads four little-endian bytes whatever the machine's byte order or the alignment of p: 44 AC 00
// 00 (hex) gives 0xAC44, or 44100. The casts come before the shifts so that a high top byte does
// not shift into the sign bit of an int.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// The granule position (for Vorbis: frames so far) of the last page; -1 unless the stream ends whole.
std::int64_t LastGranule(std::span<const std::byte> bytes) {
    if (!OggEndsWhole(bytes)) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    constexpr std::size_t HEADER = 27;
    constexpr std::size_t MAX_PAGE = 65307;
    std::size_t lowest = n > MAX_PAGE ? n - MAX_PAGE : 0;
    // Cannot wrap: OggEndsWhole returned true, so there is at least one full header's worth of
    // bytes.
    for (std::size_t at = n - HEADER;; --at) {
        if (std::memcmp(b + at, "OggS", 4) == 0 && b[at + 4] == 0) {
            std::size_t segments = b[at + 26];
            std::size_t size = HEADER + segments;
            if (at + HEADER + segments <= n) {
                for (std::size_t i = 0; i < segments; ++i) size += b[at + HEADER + i];
                if (at + size == n) {
                    // The position is 64 bits wide, low half first, at offset 6 of the page
                    // header. A page on which no packet ends stores all ones there, which the cast
                    // below turns into -1.
                    std::uint64_t g = Le32(b + at + 6) | (std::uint64_t(Le32(b + at + 10)) << 32);
                    return static_cast<std::int64_t>(g);
                }
            }
        }
        if (at == lowest) return -1;
    }
}

// Channels and rate from the Vorbis identification header, which a stream's first page holds alone;
// false when the bytes do not start like an Ogg Vorbis stream.
bool VorbisIdentification(std::span<const std::byte> bytes, int& channels, int& rate) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // 27 header bytes and at least one lacing value.
    if (n < 28 || std::memcmp(b, "OggS", 4) != 0 || b[4] != 0) return false;
    std::size_t segments = b[26];
    std::size_t packet = 27 + segments;
    // The packet follows the lacing table, and an identification header is 30 bytes long. With one
    // segment it starts at byte 28, so 58 bytes are needed.
    if (segments == 0 || packet + 30 > n) return false;
    const unsigned char* id = b + packet;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || Le32(id + 7) != 0) return false;
    channels = id[11];
    rate = static_cast<int>(Le32(id + 12));
    return true;
}

// ---- Vorbis through libvorbisfile: ov_read gives clipped little-endian 16-bit samples.

std::size_t VorbisRead(void* out, std::size_t size, std::size_t count, void* file) {
    auto n = static_cast<MemoryFile*>(file)->Read(out, static_cast<std::int64_t>(size * count));
    return size ? static_cast<std::size_t>(n) / size : 0;
}
// Has the contract of fseek: 0 or -1, not the new position. SfSeek below differs in this.
int VorbisSeek(void* file, ogg_int64_t offset, int whence) {
    return static_cast<MemoryFile*>(file)->Seek(offset, whence) < 0 ? -1 : 0;
}
long VorbisTell(void* file) {
    return static_cast<long>(static_cast<MemoryFile*>(file)->pos);
}

// Open must succeed before Read or Seek is called. vf_ keeps a pointer to file_, so the object has
// to stay at one address once opened; OpenAudioDecoder creates it on the heap and hands out the
// pointer.
class VorbisDecoder final : public AudioDecoder {
public:
    VorbisDecoder(std::span<const std::byte> bytes, std::string name, std::shared_ptr<const void> keepAlive)
        : name_(std::move(name)), keepAlive_(std::move(keepAlive)), bytes_(bytes) {
        file_.data = reinterpret_cast<const unsigned char*>(bytes.data());
        file_.size = static_cast<std::int64_t>(bytes.size());
    }
    ~VorbisDecoder() override {
        // Needed only after a successful open, also when a later check in Open throws.
        if (open_) ov_clear(&vf_);
    }

    // False when the bytes are Ogg but not Vorbis (libsndfile may know the codec).
    bool Open() {
        // No close callback: the memory file belongs to this object, so ov_clear has nothing to
        // close.
        ov_callbacks callbacks{VorbisRead, VorbisSeek, nullptr, VorbisTell};
        int err = ov_open_callbacks(&file_, &vf_, nullptr, 0, callbacks);
        if (err == OV_ENOTVORBIS) return false;
        if (err != 0) throw AudioClipError(name_, "not a readable WAV or OGG file (damaged Vorbis headers)");
        open_ = true;
        vorbis_info* info = ov_info(&vf_, -1);
        if (!info) throw AudioClipError(name_, "not a readable WAV or OGG file (no Vorbis stream)");
        channels_ = info->channels;
        sampleRate_ = static_cast<int>(info->rate);
        ogg_int64_t total = ov_pcm_total(&vf_, -1);
        // Checked before the length, so that a file cut short is reported as truncated and not as
        // having no audio.
        if (!OggEndsWhole(bytes_)) {
            throw AudioClipError(name_, "truncated: the audio data breaks off without the end of its stream");
        }
        // ov_pcm_total gives a negative error code when it has no length; as 0 it fails the check
        // as "no audio data".
        CheckFormat(name_, channels_, sampleRate_, total < 0 ? 0 : total);
        frames_ = total;
        return true;
    }

    // ov_read hands out a packet's worth or less per call, so the loop goes on until the request
    // is filled or the data ends. 4096 stereo frames are 4096 * 4 = 16384 bytes.
    std::int64_t Read(std::int16_t* out, std::int64_t frames) override {
        const std::int64_t frameBytes = 2 * channels_;
        std::int64_t want = frames * frameBytes, got = 0;
        auto* bytes = reinterpret_cast<char*>(out);
        while (got < want) {
            int section = 0;
            // The 1 MiB cap keeps the count within an int however many frames are asked for.
            long n = ov_read(&vf_, bytes + got, static_cast<int>(std::min<std::int64_t>(want - got, 1 << 20)),
                             0 /* little-endian */, 2, 1, &section);
            if (n == OV_HOLE) continue;  // a gap in the data: go on after it
            if (n < 0)
                throw AudioClipError(name_, "damaged audio data (Vorbis error " + std::to_string(n) + ")");
            if (n == 0) break;
            // section is the link of a chained file that the samples came from. Samples of another
            // layout would be misread as frames of the first one, so the check runs whenever the
            // link changes, also after a seek.
            if (section != section_) {
                // A chained stream must keep the first link's layout.
                vorbis_info* info = ov_info(&vf_, section);
                if (!info || info->channels != channels_ || info->rate != sampleRate_)
                    throw AudioClipError(name_, "damaged audio data (the stream changes its format)");
                section_ = section;
            }
            got += n;
        }
        return got / frameBytes;
    }

    bool Seek(std::int64_t frame) override {
        // frames_ itself is a valid target: it is the end, where the next Read returns 0.
        return ov_pcm_seek(&vf_, std::clamp<std::int64_t>(frame, 0, frames_)) == 0;
    }

private:
    std::string name_;
    std::shared_ptr<const void> keepAlive_;
    std::span<const std::byte> bytes_;
    MemoryFile file_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int section_ = 0;
};

// ---- Everything else through libsndfile's 16-bit reads.

sf_count_t SfLength(void* file) {
    return static_cast<MemoryFile*>(file)->size;
}
sf_count_t SfSeek(sf_count_t offset, int whence, void* file) {
    // Returns the new position, or -1, as libsndfile expects.
    return static_cast<MemoryFile*>(file)->Seek(offset, whence);
}
sf_count_t SfRead(void* out, sf_count_t count, void* file) {
    return static_cast<MemoryFile*>(file)->Read(out, count);
}
// libsndfile's callback table has a place for writing, but the file is opened with SFM_READ.
sf_count_t SfWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t SfTell(void* file) {
    return static_cast<MemoryFile*>(file)->pos;
}

// Used for WAV and for Ogg streams of other codecs. As with VorbisDecoder, the library keeps the
// address of file_, so the object must not move after Open.
class SndfileDecoder final : public AudioDecoder {
public:
    SndfileDecoder(std::span<const std::byte> bytes, std::string name, std::shared_ptr<const void> keepAlive)
        : name_(std::move(name)), keepAlive_(std::move(keepAlive)) {
        file_.data = reinterpret_cast<const unsigned char*>(bytes.data());
        file_.size = static_cast<std::int64_t>(bytes.size());
    }
    ~SndfileDecoder() override {
        if (sf_) sf_close(sf_);
    }

    void Open() {
        SF_VIRTUAL_IO io{SfLength, SfSeek, SfRead, SfWrite, SfTell};
        SF_INFO info{};
        sf_ = sf_open_virtual(&io, SFM_READ, &info, &file_);
        // There is no handle to ask after a failed open; a null one makes sf_strerror give the
        // error of the last open.
        if (!sf_)
            throw AudioClipError(
                name_, std::string("not a readable WAV or OGG file (") + sf_strerror(nullptr) + ")");
        // Floating-point files read as 16-bit: scaled to the full range and clipped, not truncated.
        sf_command(sf_, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
        sf_command(sf_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        // An Ogg stream cut short has no last page to read its length from.
        if (info.frames == SF_COUNT_MAX)
            throw AudioClipError(name_, "truncated: the length of the audio data is lost");
        // A throw from here on leaks nothing: sf_ is already set, and the destructor closes it.
        CheckFormat(name_, info.channels, info.samplerate, info.frames);
        channels_ = info.channels;
        sampleRate_ = info.samplerate;
        frames_ = info.frames;
    }

    std::int64_t Read(std::int16_t* out, std::int64_t frames) override {
        // The readf call counts frames, so no multiplying by the channel count as in
        // VorbisDecoder::Read.
        sf_count_t got = sf_readf_short(sf_, out, frames);
        // A short count alone may just be the end of the data; the error state tells damage apart
        // from that.
        if (int err = sf_error(sf_); err != SF_ERR_NO_ERROR)
            throw AudioClipError(name_, std::string("damaged audio data (") + sf_error_number(err) + ")");
        return std::max<sf_count_t>(got, 0);
    }

    bool Seek(std::int64_t frame) override {
        return sf_seek(sf_, std::clamp<std::int64_t>(frame, 0, frames_), SEEK_SET) >= 0;
    }

private:
    std::string name_;
    std::shared_ptr<const void> keepAlive_;
    MemoryFile file_;
    SNDFILE* sf_ = nullptr;
};

}  // namespace

AudioFormat ReadAudioFormat(std::span<const std::byte> bytes, const std::string& name) {
    AudioFormat f;
    if (bytes.empty()) throw AudioClipError(name, "empty file");
    // False also covers Ogg with another codec, which then takes the slower way through a decoder.
    if (VorbisIdentification(bytes, f.channels, f.sampleRate)) {
        f.frames = LastGranule(bytes);
        if (f.frames < 0)
            throw AudioClipError(name, "truncated: the audio data breaks off without the end of its stream");
        CheckFormat(name, f.channels, f.sampleRate, f.frames);
        return f;
    }
    // No keepAlive is needed: the decoder is gone before this function returns, while the caller
    // still holds the bytes.
    auto decoder = OpenAudioDecoder(bytes, name);
    return {decoder->channels(), decoder->sampleRate(), decoder->frames()};
}

std::unique_ptr<AudioDecoder> OpenAudioDecoder(std::span<const std::byte> bytes, const std::string& name,
                                               std::shared_ptr<const void> keepAlive) {
    if (bytes.empty()) throw AudioClipError(name, "empty file");
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        // keepAlive is copied here and moved only below, because this decoder may decline the
        // stream and the second one then needs it. That one starts with a fresh MemoryFile at
        // position 0.
        auto vorbis = std::make_unique<VorbisDecoder>(bytes, name, keepAlive);
        if (vorbis->Open()) return vorbis;
    }
    auto other = std::make_unique<SndfileDecoder>(bytes, name, std::move(keepAlive));
    other->Open();
    return other;
}

}  // namespace engine
