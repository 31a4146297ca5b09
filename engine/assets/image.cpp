/*
 * Decodes PNG data to RGBA pixels and encodes pixels back to PNG. Decoding passes through
 * ReadPngHeader first, so the stb decoder sees only data whose declared size PngProblem has
 * accepted. An Image may hold its encoded bytes and produce pixels on demand: DecodePixels fills
 * rgba, ReleasePixels drops it again, and damaged_ remembers a failed decode so that it is not
 * retried. Both WritePng overloads end in EncodePng, which builds the file in memory before
 * anything is written to disk.
 */
#include "engine/assets/image.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"

// The codec's single implementation, kept private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Checks what the decoder would otherwise trust: the declared size (a small file may declare a huge
// image, whose pixels would be allocated before anything else is read) and empty image data chunks
// (which the decoder copies through a null pointer). Empty when the image may be decoded.
std::string PngProblem(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The minimum is 29 bytes: the 8-byte signature, 8 bytes of chunk length and type, and the
    // 13-byte IHDR body. The fixed offsets read below, up to byte 23, rely on it.
    if (size < 8 + 8 + 13 || std::memcmp(data, SIGNATURE, 8) != 0) return "not a PNG file";
    if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return "no image header";
    std::uint32_t width = BigEndian32(data + 16), height = BigEndian32(data + 20);
    if (width == 0 || height == 0) return "the image is empty";
    // The product is taken in 64 bits, since two 32-bit sides can overflow: 65536 x 65536 would
    // wrap to 0 and pass the pixel limit.
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || std::uint64_t(width) * height > MAX_IMAGE_PIXELS)
        return std::to_string(width) + "x" + std::to_string(height) + " pixels is more than the limit of " +
               std::to_string(MAX_IMAGE_PIXELS) + " pixels";
    // Walks the chunks from just after the signature. Each has 12 bytes around its body: length,
    // type and checksum. An IHDR of 13 bytes at 8 therefore puts the next chunk at 8 + 12 + 13 =
    // 33.
    for (std::size_t at = 8; at + 12 <= size;) {
        std::uint32_t length = BigEndian32(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0 && length == 0) return "an empty image data chunk";
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        // The loop condition guarantees at + 12 <= size, so this subtraction cannot wrap.
        // Comparing this way also avoids overflow from adding an untrusted length to `at`.
        if (length > size - at - 12) break;  // truncated: the decoder reports it
        at += 12 + std::size_t(length);
    }
    return {};
}

}  // namespace

bool ReadPngHeader(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string* error) {
    // The upper bound is what allows DecodePng to pass the size to stb as an int.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "no data";
        return false;
    }
    if (std::string problem = PngProblem(data, size); !problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    // Width and height are written only on success; after a failure the caller's values are
    // unchanged.
    width = static_cast<int>(BigEndian32(data + 16));
    height = static_cast<int>(BigEndian32(data + 20));
    return true;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string* error) {
    out = Image{};
    int w = 0, h = 0, channels = 0;
    if (!ReadPngHeader(data, size, w, h, error)) return false;
    // The final 4 makes stb deliver four channels whatever the file stores, so `channels` gets the
    // file's own count and is not used for sizing. The result is stb's allocation and has to go
    // back through stbi_image_free.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

bool Image::DecodePixels(std::string* error) const {
    if (damaged_) {
        if (error) *error = "damaged image data";
        return false;
    }
    // Bytes needed at four per pixel: 2 x 3 gives 24. A negative side counts as 0, so nothing is
    // then wanted.
    std::size_t want =
        static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4;
    // Pixels already present are used as they are, and without encoded bytes there is nothing to
    // rebuild them from, so this reports success in either case.
    if (rgba.size() >= want || !encoded) return true;
    Image decoded;
    std::string why;
    // The decoded size has to match the fields already set on this image, because callers index
    // the pixels by width and height.
    if (DecodePng(encoded->data(), encoded->size(), decoded, &why) && decoded.width == width &&
        decoded.height == height) {
        rgba = std::move(decoded.rgba);
        return true;
    }
    damaged_ = true;
    rgba.assign(want, 0);  // transparent: whoever reads it finds the size it expects
    if (error) *error = why.empty() ? "the decoded size differs from the header's" : why;
    return false;
}

const std::vector<std::uint8_t>& Image::pixels() const {
    // Taken before decoding, which may set the flag itself. Only the call that discovers the
    // damage logs it; later calls return the transparent pixels silently.
    bool wasDamaged = damaged_;
    std::string why;
    if (!DecodePixels(&why) && !wasDamaged) {
        Log::Error("Image: the " + std::to_string(width) + "x" + std::to_string(height) +
                   " image cannot be decoded (" + why + "); it shows as transparent");
    }
    return rgba;
}

void Image::ReleasePixels() const {
    // Swapping with an empty vector gives the memory back, which clear() would not. Pixels are
    // kept when they could not be recreated: without encoded bytes, or when damaged, where
    // DecodePixels returns before refilling them.
    if (encoded && !damaged_) std::vector<std::uint8_t>().swap(rgba);
}

namespace {
// Callback for stb's writer; `context` is the output vector passed by EncodePng, and each call
// appends to it.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool EncodePng(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out,
               bool flipVertically) {
    out.clear();
    if (width <= 0 || height <= 0 || !rgba) return false;
    // The flip setting is global to the stb writer, so it is set for this call and put back to 0
    // afterwards; otherwise later encodes would inherit it.
    stbi_flip_vertically_on_write(flipVertically ? 1 : 0);
    int ok = stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba, width * 4);
    stbi_flip_vertically_on_write(0);
    return ok != 0;
}

bool WritePng(const std::string& file, int width, int height, const std::uint8_t* rgba, bool flipVertically) {
    std::vector<std::uint8_t> bytes;
    // Encoding comes first, so a failure here leaves an existing file untouched; opening the
    // stream truncates it.
    if (!EncodePng(width, height, rgba, bytes, flipVertically)) {
        Log::Error("WritePng: cannot encode " + file);
        return false;
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        Log::Error("WritePng: cannot write " + file);
        return false;
    }
    return true;
}

bool WritePng(const std::string& file, const Image& image) {
    // Checks the stored pixels without decoding, so an image whose pixels are still encoded or
    // were released is refused here; calling pixels() beforehand fills them.
    if (image.rgba.size() <
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("WritePng: image data too short for " + file);
        return false;
    }
    return WritePng(file, image.width, image.height, image.rgba.data());
}

}  // namespace engine
