#pragma once
// NameController: a fighter's name tag: a world-space name with a flag sprite at its left edge.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class NameController : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> flagIcon;
    engine::Ref<engine::WorldText> textName;
    bool randomizeFlag = true;
    std::string charName;

    // Gap between the flag and the text's left edge, metres.
    static constexpr float FLAG_GAP = 0.15f;

    void Start() override;

    // A uniformly random flag of the play state's flag icons.
    void RandomizeFlag();
    // Shows the name with the flag at its left edge. The player's name is saved; anyone else takes a
    // new random flag.
    void SetName(const std::string& name, bool isPlayer);
};

}  // namespace game
