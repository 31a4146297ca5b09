/*
 * Creates the target arrows under one panel and keeps a list of them. RegisterArrowFor makes an
 * arrow from the template, hands it the current banner offset and its owner, and stores it; after
 * that each arrow updates itself. UpdateArrowPosOffsetForBanner passes a changed offset to the
 * arrows already made, and ResetPointerArrows destroys them all.
 */
#include "game/ui/pointer_panel.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/pointer_arrow.h"

namespace game {

void PointerPanel::Awake() {
    control = this;
}

void PointerPanel::OnDestroy() {
    // Clears the shared reference only if it still points here, so a panel that has since taken
    // over stays reachable.
    if (control.get() == this) control = nullptr;
}

void PointerPanel::RegisterArrowFor(engine::Transform* ownerObject, engine::Color color) {
    if (RemoteConfigsLoader::balanceConfig.isEnemyPointersInvisible) return;
    if (!pointerArrowTemplate) return;
    // Owners are not compared with earlier ones, so registering the same target twice gives two
    // arrows.
    engine::SceneObject* made = engine::Instantiate(pointerArrowTemplate, &object());
    auto* arrow = made->GetComponent<PointerArrow>();
    if (!arrow) {
        engine::Log::Error("PointerPanel: the arrow template has no PointerArrow");
        engine().Destroy(made);
        return;
    }
    arrow->bannerOffset = bannerOffset;
    arrow->SetOwner(ownerObject, color);
    pointerArrows.emplace_back(arrow);
}

void PointerPanel::ResetPointerArrows() {
    for (const engine::Ref<PointerArrow>& arrow : pointerArrows) {
        // The list holds Refs, and an arrow may have been destroyed elsewhere, so each is tested
        // before use.
        if (arrow) engine().Destroy(&arrow->object());
    }
    pointerArrows.clear();
}

void PointerPanel::UpdateArrowPosOffsetForBanner() {
    // The upgrades panel's first child moves up with the banner: the arrows keep above it.
    GUIManager* ui = RootManager::uiManager.get();
    engine::SceneObject* upgrades = ui ? ui->upgradesPanel.get() : nullptr;
    if (upgrades && upgrades->childCount() > 0) {
        engine::SceneObject* first = upgrades->GetChild(0);
        // The layout is applied before the position is read, so that the offset reflects where the
        // child is now. Without a panel or child the previous offset is kept and still passed on
        // below.
        if (auto* rect = first->GetComponent<engine::RectTransform>()) rect->ApplyChain();
        bannerOffset = first->transform().position().y;
    }
    for (const engine::Ref<PointerArrow>& arrow : pointerArrows) {
        if (arrow) arrow->bannerOffset = bannerOffset;
    }
}

}  // namespace game

RECOIL_COMPONENT(game::PointerPanel, "PointerPanel", t) {
    t.Field("pointerArrowTemplate", &game::PointerPanel::pointerArrowTemplate);
    t.Field("bannerOffset", &game::PointerPanel::bannerOffset);
}
