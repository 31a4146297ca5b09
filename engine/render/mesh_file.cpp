/*
 * Turns a mesh into the bytes of a mesh file and back, and registers both directions with the
 * asset system. Encoding writes a header with the counts and the name, then the arrays in a fixed
 * order; decoding reads the same order, so the two functions must change together. Decoding first
 * compares the length its header promises with the bytes left, and only then reads floats and
 * indices without further length checks. A fault in the bytes comes back as null with a message,
 * which the asset loader turns into an exception.
 */
#include "engine/render/mesh_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/assets/registry.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'R', 'M', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kNormals = 1, kUVs = 2, kColors = 4;

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    // Shifting out the low byte first gives little-endian on any host: 0x01020304 is stored as 04
    // 03 02 01.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Floats(const float* f, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) F32(f[i]);
    }
};

// Reads do not check the remaining length, so the caller compares left() with what it needs
// beforehand.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& b) : bytes(b) {}
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::size_t left() const { return bytes.size() - at; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        at += 4;
        return v;
    }
    float F32() {
        const std::uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

// Throws rather than let the cast cut a size down to a smaller, wrong count.
std::uint32_t Count(std::size_t n) {
    if (n > 0xFFFFFFFFu) throw std::runtime_error("mesh too large for the mesh file");
    return static_cast<std::uint32_t>(n);
}

std::shared_ptr<Mesh> Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return nullptr;
}

}  // namespace

std::vector<std::uint8_t> EncodeMesh(const Mesh& mesh) {
    const std::size_t n = mesh.vertices().size();
    // The format has no count per array, so one whose length differs from the vertex count cannot
    // be stored and is left out.
    const bool normals = !mesh.normals().empty() && mesh.normals().size() == n;
    const bool uvs = !mesh.uvs().empty() && mesh.uvs().size() == n;
    const bool colors = !mesh.colors().empty() && mesh.colors().size() == n;
    Writer w;
    w.bytes.insert(w.bytes.end(), kMagic, kMagic + 4);
    w.U32(kVersion);
    w.U32((normals ? kNormals : 0) | (uvs ? kUVs : 0) | (colors ? kColors : 0));
    w.U32(Count(n));
    w.U32(Count(static_cast<std::size_t>(mesh.subMeshCount())));
    w.U32(Count(mesh.name.size()));
    w.bytes.insert(w.bytes.end(), mesh.name.begin(), mesh.name.end());
    for (int s = 0; s < mesh.subMeshCount(); ++s) w.U32(Count(mesh.triangles(s).size()));
    for (const Vec3& v : mesh.vertices()) w.Floats(&v.x, 3);
    if (normals)
        for (const Vec3& v : mesh.normals()) w.Floats(&v.x, 3);
    if (uvs)
        for (const Vec2& v : mesh.uvs()) w.Floats(&v.x, 2);
    if (colors)
        for (const Color& c : mesh.colors()) w.Floats(&c.r, 4);
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        for (std::uint32_t i : mesh.triangles(s)) w.U32(i);
    // A member of a local is not moved implicitly on return, so without std::move the buffer would
    // be copied.
    return std::move(w.bytes);
}

std::shared_ptr<Mesh> DecodeMesh(const std::vector<std::uint8_t>& bytes, std::string* error) {
    Reader r(bytes);
    // 24 bytes are the magic and five u32 fields, so the fixed header reads below stay in range.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return Fail(error, "not a mesh file (it does not start with RMSH)");
    r.at = 4;
    const std::uint32_t version = r.U32();
    if (version != kVersion)
        return Fail(error, "mesh file version " + std::to_string(version) + " is not known");
    const std::uint32_t flags = r.U32();
    // An unknown flag could stand for data of unknown size, which would shift everything read
    // after it.
    if (flags & ~(kNormals | kUVs | kColors)) return Fail(error, "unknown flags in the mesh file");
    // Widened so that products such as 48 bytes per vertex do not wrap at 32 bits.
    const std::uint64_t vertices = r.U32();
    const std::uint64_t subMeshes = r.U32();
    const std::uint64_t nameLength = r.U32();
    // Sizes are checked against what the file holds before anything is allocated.
    if (nameLength + subMeshes * 4 > r.left()) return Fail(error, "the mesh file is truncated (header)");
    auto mesh = std::make_shared<Mesh>();
    mesh->name.assign(reinterpret_cast<const char*>(bytes.data() + r.at),
                      static_cast<std::size_t>(nameLength));
    r.at += static_cast<std::size_t>(nameLength);
    std::vector<std::uint64_t> indexCounts;
    std::uint64_t indices = 0;
    for (std::uint64_t s = 0; s < subMeshes; ++s) {
        indexCounts.push_back(r.U32());
        if (indexCounts.back() % 3 != 0)
            return Fail(error, "sub-mesh " + std::to_string(s) +
                                   " has an index count that is not a whole "
                                   "number of triangles");
        indices += indexCounts.back();
    }
    const std::uint64_t floatsPerVertex =
        3 + ((flags & kNormals) ? 3 : 0) + ((flags & kUVs) ? 2 : 0) + ((flags & kColors) ? 4 : 0);
    // For 4 vertices with normals and uvs, and 6 indices, this is 4 * 8 * 4 + 6 * 4 = 152 bytes.
    // Requiring equality rejects both a short file and trailing bytes, and ties the allocations
    // that follow to the real file size.
    const std::uint64_t expected = vertices * floatsPerVertex * 4 + indices * 4;
    if (expected != r.left())
        return Fail(error, "the mesh file holds " + std::to_string(r.left()) +
                               " bytes of data where its header "
                               "promises " +
                               std::to_string(expected));
    auto floats = [&](float* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = r.F32();
            if (!std::isfinite(out[i])) return false;
        }
        return true;
    };
    const std::size_t n = static_cast<std::size_t>(vertices);
    std::vector<Vec3> positions(n);
    bool finite = floats(reinterpret_cast<float*>(positions.data()), n * 3);
    std::vector<Vec3> normals((flags & kNormals) ? n : 0);
    // An absent array has size zero, so its read consumes nothing and succeeds. After a failure
    // the && skips the remaining reads.
    finite = finite && floats(reinterpret_cast<float*>(normals.data()), normals.size() * 3);
    std::vector<Vec2> uvs((flags & kUVs) ? n : 0);
    finite = finite && floats(reinterpret_cast<float*>(uvs.data()), uvs.size() * 2);
    std::vector<Color> colors((flags & kColors) ? n : 0);
    finite = finite && floats(reinterpret_cast<float*>(colors.data()), colors.size() * 4);
    if (!finite) return Fail(error, "the mesh file holds a number that is not finite");
    // Positions come first because SetTriangles drops triangles whose indices lie past the current
    // vertex array.
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes));
    for (std::size_t s = 0; s < indexCounts.size(); ++s) {
        std::vector<std::uint32_t> list(static_cast<std::size_t>(indexCounts[s]));
        for (std::uint32_t& i : list) {
            i = r.U32();
            // Checked here so that a bad index fails the load with a message, where SetTriangles
            // would silently drop the triangle.
            if (i >= vertices)
                return Fail(error, "sub-mesh " + std::to_string(s) + " names vertex " + std::to_string(i) +
                                       " of " + std::to_string(vertices));
        }
        mesh->SetTriangles(std::move(list), static_cast<int>(s));
    }
    return mesh;
}

void WriteMeshFile(const Mesh& mesh, const std::filesystem::path& file) {
    // Encoding runs before the file is opened, so an exception from it leaves an existing file
    // untruncated.
    const std::vector<std::uint8_t> bytes = EncodeMesh(mesh);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace engine

RECOIL_ASSET_KIND(
    engine::Mesh, "mesh",
    [](engine::AssetLoadContext& ctx) -> std::shared_ptr<engine::Mesh> {
        std::string error;
        auto mesh = engine::DecodeMesh(ctx.ReadBytes("mesh"), &error);
        if (!mesh) throw engine::AssetFormatError(ctx.FileName("mesh"), "", error);
        // A file with an empty name gives the mesh the path from the load context instead.
        if (mesh->name.empty()) mesh->name = ctx.path();
        return mesh;
    },
    engine::AssetFileFormat<engine::Mesh>{"mesh", &engine::WriteMeshFile});
