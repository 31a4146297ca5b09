/*
 * Bakes what a set of drawables submits for a camera into plain world-space meshes, and supplies
 * the quantile and CPU time used to compare frames. One pass over the draw items counts triangles
 * to fix the size of a part; a second skips items out of view, transforms the rest and closes a
 * mesh whenever enough triangles have gathered.
 */
#include "bench/common/render_baseline.h"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace bench {

namespace {

using engine::Vec3;
using engine::Vec4;

// Whether the item's bounds (grown by `grow` on every side) lie wholly to one side of the view.
bool OutOfView(const engine::Camera& cam, const engine::DrawItem& item, float grow) {
    const engine::Bounds& b = item.mesh->bounds();
    // The start values lie outside the 0..1 view, so they cannot hide a miss: corners all at x = 5
    // leave lo.x at 2, still beyond 1.
    Vec3 lo(2), hi(-1);
    // The three bits of `corner` pick the signs: 5 gives (1, -1, 1).
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        Vec3 world = Vec3(item.model * Vec4(b.center + sign * (b.extents + Vec3(grow)), 1));
        Vec3 v = cam.WorldToViewportPoint(world);
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Depth is not tested, and a box that straddles an edge is kept.
    return hi.x < 0 || lo.x > 1 || hi.y < 0 || lo.y > 1;
}

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> SameTriangles(const engine::Camera& cam,
                                                         const std::vector<engine::Drawable*>& drawables,
                                                         int parts) {
    engine::DrawContext ctx = engine::Renderer::ContextFor(cam);
    std::vector<engine::DrawItem> items;
    for (engine::Drawable* d : drawables) d->CollectDraws(ctx, items);
    // Counted before the view test, so when items are skipped later there may be fewer than
    // `parts` meshes.
    std::size_t total = 0;  // triangles, shells included
    for (const engine::DrawItem& item : items) {
        if (!item.mesh || !item.material) continue;
        const engine::MaterialParams& p = item.material->params();
        bool shell = p.shader.lit && !p.shader.blend && p.outlineWidth > 0;
        total += item.mesh->triangles(item.subMesh).size() / 3 * (shell ? 2 : 1);
    }
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<Vec3> verts;
    std::vector<std::uint32_t> idx;
    auto finish = [&] {
        if (idx.empty()) return;
        auto m = std::make_shared<engine::Mesh>();
        // The exchange leaves both vectors empty, so the next mesh numbers its vertices from 0
        // again.
        m->SetVertices(std::exchange(verts, {}));
        m->SetTriangles(std::exchange(idx, {}));
        meshes.push_back(m);
    };
    for (const engine::DrawItem& item : items) {
        if (!item.mesh || !item.material) continue;
        const engine::MaterialParams& p = item.material->params();
        float shell = p.shader.lit && !p.shader.blend ? p.outlineWidth : 0;
        if (OutOfView(cam, item, shell)) continue;
        const auto& v = item.mesh->vertices();
        const auto& n = item.mesh->normals();
        const auto& t = item.mesh->triangles(item.subMesh);
        // The first round is the surface itself, the second its outline shell; without an outline
        // the loop breaks after the first.
        for (float push : {0.0f, shell}) {
            auto base = static_cast<std::uint32_t>(verts.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                // A vertex without a normal stays where it is.
                Vec3 normal = push != 0 && i < n.size() ? n[i] : Vec3(0);
                verts.push_back(Vec3(item.model * Vec4(v[i] + normal * push, 1)));
            }
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                if (push == 0) {
                    idx.insert(idx.end(), {base + t[i], base + t[i + 1], base + t[i + 2]});
                } else {
                    // Swapping the last two indices reverses the winding, which turns the shell
                    // inside out.
                    idx.insert(idx.end(), {base + t[i], base + t[i + 2], base + t[i + 1]});
                }
            }
            if (shell <= 0) break;
        }
        // With 1000 triangles and 4 parts, a mesh closes once it holds 250 or more. Items are not
        // split, so a part can be larger.
        if (idx.size() / 3 * static_cast<std::size_t>(parts) >= total) finish();
    }
    finish();
    return meshes;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 rounds to the nearest index: for 5 values, p = 0.95 gives 4.3, so index 4, the
    // largest.
    std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double CpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

}  // namespace bench
