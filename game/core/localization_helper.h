#pragma once
// LocalizationHelper: fills fixed texts of a scene from the default string table once, when the scene
// starts. A later change of language does not update them.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class WorldText;
class Label;
}  // namespace engine

namespace game {

class LocalizationHelper : public engine::Component {
public:
    struct LocalizeObject {
        engine::Ref<engine::WorldText> text3D;  // world-space rich text
        engine::Ref<engine::Label> textUI;      // UI rich text
        engine::Ref<engine::Label> textLegacy;  // plain UI text
        std::string key;
    };

    std::vector<LocalizeObject> localizeObjects;

    void Start() override;
};

// One entry of the settings screen's language list, in the order of the listed locales.
struct AvailableLanguage {
    std::string langName;
};

}  // namespace game
