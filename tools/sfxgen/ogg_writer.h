// Writes mono clips as Ogg Vorbis through libsndfile, byte-for-byte reproducible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfxgen/dsp.h"

namespace sfxgen {

// Encodes `samples` (mono, SAMPLE_RATE) at Vorbis `quality` (0 .. 1) into `path`. Returns false and fills
// `error` on failure; the file then does not exist (it is written beside the target and renamed into place).
bool WriteOgg(const std::string& path, const Buffer& samples, double quality, std::string& error);

// The encoder picks a random stream serial number; this sets every page's serial to `serial` and fixes the
// page checksums, so the same samples always give the same file. False when the data is not a clean Ogg
// stream.
bool SetOggSerial(std::vector<uint8_t>& data, uint32_t serial);

}  // namespace sfxgen
