#include "engine/render/primitives.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;

// Round primitives come at several levels of detail: the finest, 24 segments around and 16 stacks,
// for when they fill much of the screen, and coarser ones for smaller sizes (a software rasteriser
// pays per triangle, and tiny triangles waste most of the pixel blocks it shades in). A level is used
// while the polygon's edge stays within SILHOUETTE_ERROR_PIXELS of the true circle: a chord of an
// N-gon of diameter D lies D/2 (1 - cos(pi/N)) inside it.
constexpr float SILHOUETTE_ERROR_PIXELS = 1.0f;
struct RoundDetail {
    int segments, stacks;  // stacks even: capsules split at the equator
};
constexpr RoundDetail FINEST{24, 16};
constexpr RoundDetail COARSER[] = {{8, 6}, {12, 8}, {16, 10}};

// The largest on-screen diameter (pixels) at which `segments` around still look round.
float MaxRoundDiameter(int segments) {
    return 2 * SILHOUETTE_ERROR_PIXELS / (1 - std::cos(PI / static_cast<float>(segments)));
}

struct Builder {
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;

    std::uint32_t Add(Vec3 p, Vec3 normal, Vec2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Adds a triangle, turned so that its front (clockwise) side faces along the vertex normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // A face seen from outside along -normal, `up` its vertical axis; half sizes hu, hv.
    void Face(Vec3 center, Vec3 normal, Vec3 up, float hu, float hv) {
        Vec3 right = glm::cross(up, -normal);
        std::uint32_t bl = Add(center - right * hu - up * hv, normal, {0, 0});
        std::uint32_t tl = Add(center - right * hu + up * hv, normal, {0, 1});
        std::uint32_t tr = Add(center + right * hu + up * hv, normal, {1, 1});
        std::uint32_t br = Add(center + right * hu - up * hv, normal, {1, 0});
        Tri(bl, tl, tr);
        Tri(bl, tr, br);
    }
    std::shared_ptr<Mesh> Make(std::string name) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(idx));
        return m;
    }
};

// Rings of a sphere of radius r, the upper half lifted by `lift` and the lower half lowered by it
// (a capsule when lift > 0).
void RoundBody(Builder& b, float r, float lift, float vScale, RoundDetail detail) {
    const int segments = detail.segments;
    const int stacks = detail.stacks;
    std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    int rows = 0;
    for (int i = 0; i <= stacks; ++i) {
        float lat = -PI / 2 + PI * static_cast<float>(i) / static_cast<float>(stacks);
        // The equator ring is doubled for capsules so the straight part has its own rows.
        int copies = (lift > 0 && i == stacks / 2) ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            float off = lift > 0 ? ((i < stacks / 2 || (i == stacks / 2 && c == 0)) ? -lift : lift) : 0;
            for (int j = 0; j <= segments; ++j) {
                float lon = 2 * PI * static_cast<float>(j) / static_cast<float>(segments);
                Vec3 dir(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
                // The pole rings are single points: exactly on the axis, so no sliver is left there.
                if (i == 0 || i == stacks) dir = Vec3(0, i == 0 ? -1.0f : 1.0f, 0);
                Vec3 p = dir * r + Vec3(0, off, 0);
                b.Add(p, dir, {static_cast<float>(j) / static_cast<float>(segments), (p.y / vScale) + 0.5f});
            }
            ++rows;
        }
    }
    int stride = segments + 1;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int j = 0; j < segments; ++j) {
            std::uint32_t a = first + static_cast<std::uint32_t>(row * stride + j);
            std::uint32_t c = a + static_cast<std::uint32_t>(stride);
            // Next to a pole the quad is a triangle: its other half would have no area, and a
            // software rasteriser still pays for setting it up.
            if (row + 2 < rows) b.Tri(a, c, c + 1);
            if (row > 0) b.Tri(a, c + 1, a + 1);
        }
    }
}

void Cylinder(Builder& b, int segments) {
    std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    for (int j = 0; j <= segments; ++j) {
        float lon = 2 * PI * static_cast<float>(j) / static_cast<float>(segments);
        Vec3 dir(std::cos(lon), 0, std::sin(lon));
        float u = static_cast<float>(j) / static_cast<float>(segments);
        b.Add(dir * 0.5f + Vec3(0, -1, 0), dir, {u, 0});
        b.Add(dir * 0.5f + Vec3(0, 1, 0), dir, {u, 1});
    }
    for (int j = 0; j < segments; ++j) {
        std::uint32_t a = first + static_cast<std::uint32_t>(j * 2);
        b.Tri(a, a + 1, a + 3);
        b.Tri(a, a + 3, a + 2);
    }
    for (float y : {-1.0f, 1.0f}) {
        Vec3 normal(0, y, 0);
        std::uint32_t center = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
        std::uint32_t ring = static_cast<std::uint32_t>(b.v.size());
        for (int j = 0; j <= segments; ++j) {
            float lon = 2 * PI * static_cast<float>(j) / static_cast<float>(segments);
            b.Add({std::cos(lon) * 0.5f, y, std::sin(lon) * 0.5f}, normal,
                  {std::cos(lon) * 0.5f + 0.5f, std::sin(lon) * 0.5f + 0.5f});
        }
        for (int j = 0; j < segments; ++j) {
            b.Tri(center, ring + static_cast<std::uint32_t>(j), ring + static_cast<std::uint32_t>(j) + 1);
        }
    }
}

// The plane as two triangles: flat, with everything it carries varying linearly across it, so it
// draws the same picture as the grid at any size.
std::shared_ptr<Mesh> FlatPlane() {
    Builder b;
    b.Face({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5, 5);
    return b.Make("Plane");
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Cube: {
            const std::array<std::pair<Vec3, Vec3>, 6> faces{{{{0, 0, -1}, {0, 1, 0}},
                                                              {{0, 0, 1}, {0, 1, 0}},
                                                              {{1, 0, 0}, {0, 1, 0}},
                                                              {{-1, 0, 0}, {0, 1, 0}},
                                                              {{0, 1, 0}, {0, 0, 1}},
                                                              {{0, -1, 0}, {0, 0, 1}}}};
            for (auto& [normal, up] : faces) b.Face(normal * 0.5f, normal, up, 0.5f, 0.5f);
            return b.Make("Cube");
        }
        case PrimitiveType::Quad:
            b.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
            return b.Make("Quad");
        case PrimitiveType::Plane: {
            constexpr int N = 10;
            for (int i = 0; i <= N; ++i) {
                for (int j = 0; j <= N; ++j) {
                    float u = static_cast<float>(j) / N, w = static_cast<float>(i) / N;
                    b.Add({(u - 0.5f) * 10, 0, (w - 0.5f) * 10}, {0, 1, 0}, {u, w});
                }
            }
            for (int i = 0; i < N; ++i) {
                for (int j = 0; j < N; ++j) {
                    auto a = static_cast<std::uint32_t>(i * (N + 1) + j);
                    auto c = a + N + 1;
                    b.Tri(a, c, c + 1);
                    b.Tri(a, c + 1, a + 1);
                }
            }
            return b.Make("Plane");
        }
        case PrimitiveType::Sphere:
            RoundBody(b, 0.5f, 0, 1, FINEST);
            return b.Make("Sphere");
        case PrimitiveType::Capsule:
            RoundBody(b, 0.5f, 0.5f, 2, FINEST);
            return b.Make("Capsule");
        case PrimitiveType::Cylinder:
            Cylinder(b, FINEST.segments);
            return b.Make("Cylinder");
        case PrimitiveType::None:
            break;
    }
    return nullptr;
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::None:
            break;
    }
    return "Object";
}

std::array<std::shared_ptr<const Mesh>, 6>& SharedPrimitives() {
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    return cache;
}

// The coarser levels of a primitive. Round ones are measured by their round part (1 m across) while
// the renderer measures a mesh by its longest side, 2 m for capsules and cylinders.
std::vector<MeshDetail> LowerDetails(PrimitiveType type) {
    std::vector<MeshDetail> out;
    if (type == PrimitiveType::Plane) {
        out.push_back({std::numeric_limits<float>::infinity(), FlatPlane()});
        return out;
    }
    float longestSide = type == PrimitiveType::Sphere ? 1 : 2;
    for (RoundDetail d : COARSER) {
        Builder b;
        const char* name = PrimitiveName(type);
        switch (type) {
            case PrimitiveType::Sphere:
                RoundBody(b, 0.5f, 0, 1, d);
                break;
            case PrimitiveType::Capsule:
                RoundBody(b, 0.5f, 0.5f, 2, d);
                break;
            case PrimitiveType::Cylinder:
                Cylinder(b, d.segments);
                break;
            default:
                return out;
        }
        out.push_back({MaxRoundDiameter(d.segments) * longestSide, b.Make(name)});
    }
    return out;
}

std::shared_ptr<Mesh> BuildWithDetails(PrimitiveType type) {
    std::shared_ptr<Mesh> mesh = Build(type);
    if (mesh) mesh->SetLowerDetails(LowerDetails(type));
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= 6) return nullptr;
    auto& slot = SharedPrimitives()[static_cast<std::size_t>(i)];
    if (!slot) slot = BuildWithDetails(type);
    return slot;
}

PrimitiveType PrimitiveTypeOf(const Mesh* mesh) {
    if (!mesh) return PrimitiveType::None;
    const auto& cache = SharedPrimitives();
    for (std::size_t i = 0; i < cache.size(); ++i)
        if (cache[i].get() == mesh) return static_cast<PrimitiveType>(i);
    return PrimitiveType::None;
}

std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type) {
    return BuildWithDetails(type);
}

SceneObject* CreatePrimitive(PrimitiveType type, std::string name, SceneObject* parent) {
    Engine& engine = Engine::Current();
    SceneObject* obj = engine.CreateObject(name.empty() ? PrimitiveName(type) : std::move(name), parent);
    auto* filter = obj->AddComponent<MeshFilter>();
    filter->SetSharedMesh(PrimitiveMesh(type));
    obj->AddComponent<MeshRenderer>();
    return obj;
}

}  // namespace engine
