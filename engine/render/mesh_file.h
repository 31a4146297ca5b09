#pragma once
// The mesh file (.mesh): our own compact binary form of a Mesh, for meshes that tools make and save
// beside templates (level outlines). A MeshFilter or MeshCollider field names one by resource path
// ("Prefabs/Levels/Level3_Outline" is Prefabs/Levels/Level3_Outline.mesh); it loads once and is cached.
//
// Layout, little-endian, no padding:
//   "RMSH"                       4 bytes
//   version                      u32, 1
//   flags                        u32: 1 normals, 2 uvs, 4 colours (each array present or absent)
//   vertexCount, subMeshCount    u32, u32
//   nameLength                   u32, then that many bytes of UTF-8 (the mesh's name)
//   indexCount per sub-mesh      u32 each
//   positions                    3 × f32 per vertex
//   normals, uvs, colours        3, 2, 4 × f32 per vertex, when flagged
//   indices                      u32 each, sub-mesh after sub-mesh, three per triangle
// The file must end right there. Every index must name a vertex; every float must be finite.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// The file's bytes for `mesh`.
std::vector<std::uint8_t> EncodeMesh(const Mesh& mesh);
// The mesh in `bytes`, or null with the fault in `error` (a truncated, damaged or foreign file).
std::shared_ptr<Mesh> DecodeMesh(const std::vector<std::uint8_t>& bytes, std::string* error);
// Writes `mesh` to `file`; throws std::runtime_error when the file cannot be written.
void WriteMeshFile(const Mesh& mesh, const std::filesystem::path& file);

}  // namespace engine
