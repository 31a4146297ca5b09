/*
 * Keeps two parallel lists per renderer, the shared materials and the copies in own_, and turns
 * the MeshFilter's mesh into draw items. A slot's copy hides its shared material, and a slot with
 * neither falls back to the default lit material. own_ may be shorter than sharedMaterials, since
 * OwnSlot grows it on demand.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

const Material* MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() || !sharedMaterials[0] ? Material::DefaultLit().get()
                                                          : sharedMaterials[0].get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(material);
    // Without this reset an earlier copy would keep hiding the new shared material.
    if (!own_.empty()) own_[0].reset();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    sharedMaterials = std::move(materials);
    own_.clear();
}

// A negative index lands in slot 0. The returned reference lasts until own_ next grows, but the
// materials themselves do not move.
std::shared_ptr<Material>& MeshRenderer::OwnSlot(int index) {
    auto i = static_cast<std::size_t>(std::max(0, index));
    if (own_.size() <= i) own_.resize(i + 1);
    return own_[i];
}

Material& MeshRenderer::material() {
    auto& slot = OwnSlot(0);
    if (!slot) {
        slot = std::make_shared<Material>(*sharedMaterial());
        slot->name = sharedMaterial()->name + " (Instance)";
    }
    return *slot;
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (int i = 0; i < materialCount(); ++i) {
        auto& slot = OwnSlot(i);
        if (!slot) {
            const Material* shared = static_cast<std::size_t>(i) < sharedMaterials.size() &&
                                             sharedMaterials[static_cast<std::size_t>(i)]
                                         ? sharedMaterials[static_cast<std::size_t>(i)].get()
                                         : Material::DefaultLit().get();
            slot = std::make_shared<Material>(*shared);
            slot->name = shared->name + " (Instance)";
        }
        out.push_back(slot.get());
    }
    return out;
}

void MeshRenderer::SetMaterial(int index, std::shared_ptr<Material> material) {
    if (index < 0) return;
    // materialCount() follows sharedMaterials, so DrawnMaterial could not reach a new slot without
    // this growth. Slots added in between are null: with one shared material, index 2 leaves slot
    // 1 drawing the default lit material.
    if (sharedMaterials.size() <= static_cast<std::size_t>(index))
        sharedMaterials.resize(static_cast<std::size_t>(index) + 1);
    // A null material drops the copy, so the shared one shows again.
    OwnSlot(index) = std::move(material);
}

bool MeshRenderer::hasOwnMaterial(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < own_.size() &&
           own_[static_cast<std::size_t>(index)];
}

const Material* MeshRenderer::DrawnMaterial(int index) const {
    // With 3 slots, index 5 becomes 2. materialCount() is at least 1, which keeps the clamp's
    // range valid.
    auto i = static_cast<std::size_t>(std::clamp(index, 0, materialCount() - 1));
    if (i < own_.size() && own_[i]) return own_[i].get();
    if (i < sharedMaterials.size() && sharedMaterials[i]) return sharedMaterials[i].get();
    return Material::DefaultLit().get();
}

void MeshRenderer::CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    MeshFilter* filter = filter_.get();
    if (!filter || !filter->sharedMesh()) return;
    const Mat4& model = transform().localToWorld();
    const Mesh* mesh = filter->sharedMesh();
    // The detail level is picked before the loop because sub-meshes and bounds are read from the
    // chosen mesh.
    if (!mesh->lowerDetails().empty()) mesh = &mesh->ForScreenSize(context.ScreenSize(mesh->bounds(), model));
    for (int s = 0; s < std::max(1, mesh->subMeshCount()); ++s) {
        DrawItem item;
        item.mesh = mesh;
        item.subMesh = s;
        item.material = DrawnMaterial(s);
        item.model = model;
        Place(item, context, Vec3(model * Vec4(mesh->bounds().center, 1)));
        out.push_back(item);
    }
}

}  // namespace engine
