#pragma once
// What a rendered frame is compared with: the same triangles drawn flat, and frame statistics shared by
// the rendered benchmarks.
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Drawable;
class Mesh;
}  // namespace engine

namespace bench {

// The triangles the drawables give the camera (the detail levels they pick included, and the outline
// shells as copies pushed out along the normals and turned inside out, so back-face culling keeps the
// same half of them the real shells keep), in world space with their vertices shared as in the meshes
// they come from, cut into `parts` meshes of about the same size. What lies wholly outside the view is
// left out, as the renderer leaves it out.
std::vector<std::shared_ptr<engine::Mesh>> SameTriangles(const engine::Camera& cam,
                                                         const std::vector<engine::Drawable*>& drawables,
                                                         int parts);

// The p-th quantile (0..1) of the values, nearest rank; 0 for none.
double Percentile(std::vector<double> values, double p);

// CPU time of this thread (`who` RUSAGE_THREAD) or of the whole process (RUSAGE_SELF), ms.
double CpuMs(int who);

}  // namespace bench
