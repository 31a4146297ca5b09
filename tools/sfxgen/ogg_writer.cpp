/*
 * Encodes a clip to a temporary Ogg Vorbis file, reads it back, gives every page the same serial
 * number and moves the result into place. WriteOgg runs these steps in order and removes the
 * temporary file when a later one fails. SetOggSerial does the page work in memory, using a
 * checksum routine that covers a whole page.
 */
#include "tools/sfxgen/ogg_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace sfxgen {

namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, zero start, no final xor.
uint32_t OggCrc(const uint8_t* data, size_t size) {
    // Built once, on first use. Entry i is the result of pushing byte i through eight shifts, so
    // the loop below can handle a whole byte per step.
    static const std::array<uint32_t, 256> TABLE = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            }
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc = (crc << 8) ^ TABLE[((crc >> 24) ^ data[i]) & 0xFFu];
    }
    return crc;
}

// Stores the lowest byte first whatever the host's byte order, as Ogg page headers require.
void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace

// Walks the pages from front to back and edits them in place. When it returns false, pages before
// the faulty one have already been changed, so the caller should discard the data.
bool SetOggSerial(std::vector<uint8_t>& data, uint32_t serial) {
    constexpr size_t HEADER = 27;
    size_t pos = 0;
    while (pos < data.size()) {
        if (data.size() - pos < HEADER || data[pos] != 'O' || data[pos + 1] != 'g' || data[pos + 2] != 'g' ||
            data[pos + 3] != 'S') {
            return false;
        }
        size_t segments = data[pos + 26];
        if (data.size() - pos < HEADER + segments) {
            return false;
        }
        // The segment table lists the sizes that add up to the body. Entries 255, 255 and 40 make
        // a body of 550 bytes and a page of 27 + 3 + 550 = 580.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += data[pos + HEADER + i];
        }
        size_t pageSize = HEADER + segments + body;
        if (data.size() - pos < pageSize) {
            return false;
        }
        uint8_t* page = data.data() + pos;
        PutLe32(page + 14, serial);
        // The checksum is defined over the page with its own field set to zero, and it covers the
        // serial, so both must be written first.
        PutLe32(page + 22, 0);
        PutLe32(page + 22, OggCrc(page, pageSize));
        pos += pageSize;
    }
    return true;
}

bool WriteOgg(const std::string& path, const Buffer& samples, double quality, std::string& error) {
    std::string temp = path + ".tmp";
    SF_INFO info{};
    info.samplerate = SAMPLE_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (f == nullptr) {
        error = "cannot open " + temp + ": " + sf_strerror(nullptr);
        return false;
    }
    // The quality must reach the encoder before the first samples are written.
    double q = std::clamp(quality, 0.0, 1.0);
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    Buffer clipped(samples.size());
    std::transform(samples.begin(), samples.end(), clipped.begin(),
                   [](float x) { return std::clamp(x, -1.0f, 1.0f); });
    sf_count_t written = sf_write_float(f, clipped.data(), static_cast<sf_count_t>(clipped.size()));
    // Closing writes out the last pages, so its result counts as much as the number of samples
    // written.
    int closed = sf_close(f);
    if (written != static_cast<sf_count_t>(clipped.size()) || closed != 0) {
        error = "cannot write " + temp;
        std::remove(temp.c_str());
        return false;
    }

    std::vector<uint8_t> data;
    {
        std::ifstream in(temp, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!SetOggSerial(data, 0x52434C31u)) {
        error = "encoder output of " + temp + " is not a clean Ogg stream";
        std::remove(temp.c_str());
        return false;
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out) {
            error = "cannot rewrite " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    // The temporary file sits beside the target, so this is a rename within one directory and the
    // target's name is only ever given to a finished file.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot move " + temp + " to " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace sfxgen
