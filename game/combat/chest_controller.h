#pragma once
// ChestController: a treasure chest that grows in, bobs and turns until it is shot, then bursts open
// and throws its loot out (and, from a boss, an upgrade pickup). It can be shot open only once it has
// grown in: until then it carries no tag. A chest opens once; the object stays in the level.
//
// Template: the chest's root at scale 0.3 (the appearance grows it to that) with a collider, this
// component, the lid `chestTop` (a hinge at the back, turning about its local z), the marker `shoot`,
// the `openGlow` particles, the `parts` flashed on opening, and the `loot` template.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class ChestController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> chestTop;
    engine::Ref<engine::SceneObject> shoot;
    engine::Ref<engine::ParticleSystem> openGlow;
    std::shared_ptr<const engine::Template> loot;
    bool isOpen = false;
    std::vector<engine::Ref<engine::MeshRenderer>> parts;

    void Start() override;
    // Opens the chest once: flash, squash and shake, the lid flies open and the loot bursts out from
    // 2.3 above the chest: an upgrade pickup when asked, then 5 to maxCount - 1 items landing around the
    // chest (in front of it unless spreadRandom), spreadMultiplier wide.
    void ChestOpen(bool includeUpgrade, int maxCount, bool spreadRandom, float spreadMultiplier);

    static constexpr float OPEN_SCALE = 0.3f;         // the chest's size once it has grown in
    static constexpr float APPEAR_TAG_DELAY = 0.75f;  // shots open it from then on

private:
    void Appear();
    void BurstLoot(bool includeUpgrade, int maxCount, bool spreadRandom, float spreadMultiplier);
};

}  // namespace game
