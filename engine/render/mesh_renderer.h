#pragma once
// MeshRenderer: draws its object's MeshFilter mesh, sub-mesh i with material slot i (the last slot
// serves any sub-meshes beyond it). material() gives this renderer its own copy of slot 0 (made on
// first use, kept after); sharedMaterial() is the asset it came from and stays reachable.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Drawable {
public:
    // From templates: the shared materials, one per sub-mesh. Empty: the default lit material.
    std::vector<std::shared_ptr<const Material>> sharedMaterials;

    const Material* sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    // Replaces every slot's shared material and drops this renderer's copies.
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);

    // This renderer's own copy of slot 0 / of every slot.
    Material& material();
    std::vector<Material*> materials();
    // Puts a material of its own into slot `index` (grows the slots).
    void SetMaterial(int index, std::shared_ptr<Material> material);
    bool hasOwnMaterial(int index = 0) const;
    int materialCount() const { return static_cast<int>(std::max(sharedMaterials.size(), std::size_t{1})); }
    // The material a slot draws with: its own copy when made, else the shared one.
    const Material* DrawnMaterial(int index) const;

    void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Material>& OwnSlot(int index);
    std::vector<std::shared_ptr<Material>> own_;
    Ref<MeshFilter> filter_;
};

}  // namespace engine
