#pragma once
// MeshFilter: which mesh its object's MeshRenderer draws. Either a shared mesh (a primitive, a mesh
// asset, one made by code) or this filter's own editable copy (mesh()).
//
// Templates set `primitive` (a built-in mesh) or `sharedMeshAsset` (field "mesh": a mesh asset's path);
// the mesh asset wins when both are set. A mesh made at run time is saved by WriteTemplateFile as a
// mesh file beside the template and named by this field; a primitive stays "primitive".
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace engine {

class MeshFilter : public Component {
public:
    // ---- Fields
    PrimitiveType primitive = PrimitiveType::None;
    std::shared_ptr<const Mesh> sharedMeshAsset;

    // The drawn mesh: the mesh asset or run-time mesh, else the primitive's, else null.
    const Mesh* sharedMesh() const;
    std::shared_ptr<const Mesh> sharedMeshPtr() const;
    // A primitive's shared mesh sets `primitive` (and clears the mesh field); any other sets the field.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // This filter's own mesh (a copy of the shared one on first use, or a new empty one).
    Mesh& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    const std::shared_ptr<const Mesh>& PrimitiveShared() const;

    std::shared_ptr<Mesh> own_;  // when set, sharedMeshAsset is the same mesh
    mutable std::shared_ptr<const Mesh> primitiveMesh_;
    mutable PrimitiveType primitiveOf_ = PrimitiveType::None;
};

}  // namespace engine
