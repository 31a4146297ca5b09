#pragma once
// PNG decoding and encoding. This module holds the one copy of the image codec in the program: other
// modules (renderer screenshots, icon tools) call these functions instead of compiling their own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top of the image down.
//
// An image loaded from a file keeps the file's bytes and decodes its pixels only when they are first
// asked for through pixels() (drawing it, cutting a sprite out of it): most of a game's images (shop
// icons, screens not open yet) are never shown in a session, and decoded they would take ten times the
// memory and most of the time a scene takes to load. Once the GPU has its copy, ReleasePixels drops
// the decoded one again. Read pixels(), not `rgba`, for any image that may have come from a file.
// Main thread only.
struct Image {
    int width = 0;
    int height = 0;
    mutable std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, or empty while still encoded
    // The PNG bytes of an image loaded from a file; null for images made in memory.
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixels, decoded first when they are not at hand. Damaged data (found only now: the header
    // was checked when the file loaded) is logged once and shows as transparent.
    const std::vector<std::uint8_t>& pixels() const;
    // Decodes an encoded image's pixels now (true at once when they are at hand); false with the
    // reason when its data is damaged.
    bool DecodePixels(std::string* error = nullptr) const;
    // Frees the decoded pixels of an image that can decode them again from its file's bytes.
    void ReleasePixels() const;

private:
    mutable bool damaged_ = false;
};

// The largest image decoded: 64 MiB of RGBA pixels, no side beyond 16384.
inline constexpr std::uint64_t MAX_IMAGE_PIXELS = 4096ull * 4096ull;
inline constexpr std::uint32_t MAX_IMAGE_SIDE = 16384;

// Decodes PNG bytes (any bit depth / colour type) into RGBA. False with a reason in `error` on failure,
// also for images larger than the limits above, whatever the size of the file.
bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string* error = nullptr);
// Checks PNG bytes as DecodePng does before it decodes (signature, header, size limits) and gives the
// size, without decoding. False with a reason in `error`.
bool ReadPngHeader(const std::uint8_t* data, std::size_t size, int& width, int& height,
                   std::string* error = nullptr);
// Encodes RGBA pixels to PNG bytes. `flipVertically` for pixels read back bottom row first (GL).
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out,
               bool flipVertically = false);
// Writes an RGBA image as a PNG file. False (and a logged error) when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::uint8_t* rgba,
              bool flipVertically = false);
bool WritePng(const std::string& file, const Image& image);

}  // namespace engine
