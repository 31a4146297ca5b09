#pragma once
// MeshFilter: which mesh its object's MeshRenderer draws. Either a shared mesh (a primitive, an
// asset) or one made at run time; mesh() turns a shared mesh into this filter's own editable copy.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace engine {

class MeshFilter : public Component {
public:
    // From templates: a built-in mesh, applied in Awake when no mesh was given in code.
    PrimitiveType primitive = PrimitiveType::None;

    void Awake() override;

    const Mesh* sharedMesh() const { return shared_.get(); }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // This filter's own mesh (a copy of the shared one on first use, or a new empty one).
    Mesh& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<const Mesh> shared_;
    std::shared_ptr<Mesh> own_;
};

}  // namespace engine
