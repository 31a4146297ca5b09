#pragma once
// ProgressController: a radial progress sprite. Its arc is drawn by the material's "_Arc2" (degrees);
// it hides itself when it starts, and EndProgress closes the arc and shrinks it away.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ProgressController : public engine::Component {
public:
    static constexpr const char* ARC_PROPERTY = "_Arc2";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The renderer's own material, taken when it starts (a copy, so other sprites keep theirs).
    std::shared_ptr<engine::Material> fillMaterial;

    void Start() override;
    // Completes the arc and shrinks the sprite away; nothing while it is hidden.
    void EndProgress();
};

}  // namespace game
