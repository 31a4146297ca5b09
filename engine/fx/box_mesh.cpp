/*
 * Builds a box as six separate vertex grids, one per face, and joins them into a single mesh. Each
 * face derives its right direction and half sizes from its normal and up vector, then is split
 * only in the direction that runs along the chosen axis. Corners are not shared between faces, so
 * each face keeps its own flat normal and full uv range.
 */
#include "engine/fx/box_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

std::shared_ptr<Mesh> CreateSlicedBoxMesh(Vec3 size, Vec3 center, int axis, int segments) {
    // The grid loops divide by their cell counts, so at least one segment is needed; the clamped
    // axis is a valid index into `along`.
    segments = std::max(1, segments);
    axis = std::clamp(axis, 0, 2);
    Vec3 along(0, 0, 0);
    along[axis] = 1;
    const Vec3 half = size * 0.5f;

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    const std::array<std::pair<Vec3, Vec3>, 6> faces{{{{0, 0, -1}, {0, 1, 0}},
                                                      {{0, 0, 1}, {0, 1, 0}},
                                                      {{1, 0, 0}, {0, 1, 0}},
                                                      {{-1, 0, 0}, {0, 1, 0}},
                                                      {{0, 1, 0}, {0, 0, 1}},
                                                      {{0, -1, 0}, {0, 0, 1}}}};
    for (auto& [normal, up] : faces) {
        const Vec3 right = glm::cross(up, -normal);
        // Half sizes of the face along `right` and `up`, from the box's size.
        const float hu = std::abs(glm::dot(right, half));
        const float hv = std::abs(glm::dot(up, half));
        const Vec3 faceCentre = center + normal * std::abs(glm::dot(normal, half));
        // The absolute dot product is 0 or 1 for these unit axes, so 0.5 separates the cases. With
        // axis 1 and 4 segments, each of the four sides gets 10 vertices and each of the two caps
        // 4, 48 in total.
        const int nu = std::abs(glm::dot(right, along)) > 0.5f ? segments : 1;
        const int nv = std::abs(glm::dot(up, along)) > 0.5f ? segments : 1;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int j = 0; j <= nv; ++j) {
            for (int i = 0; i <= nu; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(nu);
                const float v = static_cast<float>(j) / static_cast<float>(nv);
                vertices.push_back(faceCentre + right * (hu * (2 * u - 1)) + up * (hv * (2 * v - 1)));
                normals.push_back(normal);
                uvs.emplace_back(u, v);
            }
        }
        const auto row = static_cast<std::uint32_t>(nu + 1);
        for (int j = 0; j < nv; ++j) {
            for (int i = 0; i < nu; ++i) {
                // Rows lie nu + 1 vertices apart, and base skips the vertices of the faces already
                // built.
                const std::uint32_t bl =
                    base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
                const std::uint32_t br = bl + 1;
                const std::uint32_t tl = bl + row;
                const std::uint32_t tr = tl + 1;
                indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "SlicedBox";
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
