#include "engine/render/mesh_filter.h"

namespace engine {

void MeshFilter::Awake() {
    if (!shared_ && primitive != PrimitiveType::None) SetSharedMesh(PrimitiveMesh(primitive));
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    own_.reset();
    shared_ = std::move(mesh);
}

Mesh& MeshFilter::mesh() {
    if (!own_) {
        own_ = shared_ ? std::make_shared<Mesh>(*shared_) : std::make_shared<Mesh>();
        own_->gpu.reset();
        own_->gpuVersion = ~0ull;
        shared_ = own_;
    }
    return *own_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    own_ = std::move(mesh);
    shared_ = own_;
}

}  // namespace engine
