/*
 * Looks up each entry's key once and writes the string to whichever of its text targets are set.
 */
#include "game/core/localization_helper.h"

#include "engine/loc/localization.h"
#include "engine/render/world_text.h"
#include "engine/ui/label.h"

namespace game {

void LocalizationHelper::Start() {
    auto& loc = engine::Localization::Get();
    for (const LocalizeObject& entry : localizeObjects) {
        // Without a target the key is not looked up at all.
        if (!entry.text3D && !entry.textUI && !entry.textLegacy) continue;
        std::string text = loc.Text(entry.key);
        if (entry.text3D) entry.text3D->SetText(text);
        if (entry.textUI) entry.textUI->SetText(text);
        if (entry.textLegacy) entry.textLegacy->SetText(text);
    }
}

}  // namespace game
