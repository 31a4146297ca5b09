/*
 * Resolves which mesh a filter uses: an assigned one if set, otherwise the mesh of its primitive
 * type, cached until the type changes. For editing, mesh() makes a private copy unless the current
 * mesh is already the filter's own.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

const std::shared_ptr<const Mesh>& MeshFilter::PrimitiveShared() const {
    if (primitiveOf_ != primitive) {
        primitiveMesh_ = PrimitiveMesh(primitive);
        primitiveOf_ = primitive;
    }
    return primitiveMesh_;
}

const Mesh* MeshFilter::sharedMesh() const {
    return sharedMeshAsset ? sharedMeshAsset.get() : PrimitiveShared().get();
}

std::shared_ptr<const Mesh> MeshFilter::sharedMeshPtr() const {
    return sharedMeshAsset ? sharedMeshAsset : PrimitiveShared();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    own_.reset();
    const PrimitiveType type = PrimitiveTypeOf(mesh.get());
    if (type != PrimitiveType::None) {
        primitive = type;
        sharedMeshAsset.reset();
    } else {
        sharedMeshAsset = std::move(mesh);
    }
}

Mesh& MeshFilter::mesh() {
    if (!own_ || own_ != sharedMeshAsset) {
        const Mesh* from = sharedMesh();
        own_ = from ? std::make_shared<Mesh>(*from) : std::make_shared<Mesh>();
        // The copied members still point at the source's GPU buffers; dropping them and resetting
        // the version makes the copy upload its own.
        own_->gpu.reset();
        own_->gpuVersion = ~0ull;
        sharedMeshAsset = own_;
    }
    return *own_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    own_ = std::move(mesh);
    sharedMeshAsset = own_;
}

}  // namespace engine
