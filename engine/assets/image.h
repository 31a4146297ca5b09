#pragma once
// PNG decoding and encoding. This module holds the one copy of the image codec in the program: other
// modules (renderer screenshots, icon tools) call these functions instead of compiling their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top of the image down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    bool empty() const { return width <= 0 || height <= 0; }
};

// The largest image decoded: 64 MiB of RGBA pixels, no side beyond 16384.
inline constexpr std::uint64_t MAX_IMAGE_PIXELS = 4096ull * 4096ull;
inline constexpr std::uint32_t MAX_IMAGE_SIDE = 16384;

// Decodes PNG bytes (any bit depth / colour type) into RGBA. False with a reason in `error` on failure,
// also for images larger than the limits above, whatever the size of the file.
bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string* error = nullptr);
// Encodes RGBA pixels to PNG bytes. `flipVertically` for pixels read back bottom row first (GL).
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out,
               bool flipVertically = false);
// Writes an RGBA image as a PNG file. False (and a logged error) when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::uint8_t* rgba,
              bool flipVertically = false);
bool WritePng(const std::string& file, const Image& image);

}  // namespace engine
