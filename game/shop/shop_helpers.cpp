/*
 * Gives the shop screens free functions that keep no state of their own: each one looks up what it
 * needs through RootManager, the saved preferences or its arguments at the moment of the call.
 * When a manager is missing, the lookups answer with null, an empty list or a neutral value, so
 * callers test the result and not the managers. The two larger functions create scene objects:
 * MakeDisplayWeapon builds a weapon that is only looked at, and CoinBurst builds short-lived coins
 * that destroy themselves on arrival.
 */
#include "game/shop/shop_helpers.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/physics/collider.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/available_weapon.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/combat/weapon_type.h"
#include "game/core/audio_manager.h"
#include "game/core/pelko_extensions.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/gui_manager.h"

namespace game::shop {

void PlaySfx(std::string_view name, float pitch) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx(name, pitch);
}

CharMovement* PlayerMovement() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.movement.get() : nullptr;
}

CharEquipment* PlayerEquipment() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.equipment.get() : nullptr;
}

Weapon* PlayerWeapon() {
    // Goes through the movement component, because that is what holds the weapon; either step may
    // give null.
    CharMovement* movement = PlayerMovement();
    return movement ? movement->weapon.get() : nullptr;
}

int EconomyPrice(float basePrice) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    // Without a gameplay manager the multiplier is 1, so the base price is only rounded. With a
    // multiplier of 1.25, a base of 2500 gives 3125, which is 62.5 steps of 50 and becomes 3100.
    float economy = gm ? gm->economyMultiplier : 1;
    return PelkoExtensions::RoundToNearest(economy * basePrice, 50);
}

std::vector<AvailableWeapon> SortedWeapons() {
    std::vector<AvailableWeapon> rows;
    // The rows are copied, so the sort below leaves the order of the screen manager's own list
    // alone. Without a screen manager the result is empty.
    if (GUIManager* gui = RootManager::uiManager.get()) rows = gui->shopWeapons;
    std::stable_sort(rows.begin(), rows.end(), [](const AvailableWeapon& a, const AvailableWeapon& b) {
        return a.orderNo < b.orderNo;
    });
    return rows;
}

bool OwnsWeapon(int uid) {
    // The saved list is read on each call, so a weapon saved a moment ago already counts as owned.
    std::vector<int> owned = PlayerPreferences::Instance().GetUnlockedWeapons();
    return std::find(owned.begin(), owned.end(), uid) != owned.end();
}

void SetLocalPlace(engine::SceneObject& object, std::optional<float> x, std::optional<float> y) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        if (x) rect->anchoredPosition.x = *x;
        if (y) rect->anchoredPosition.y = *y;
        return;
    }
    engine::Vec3 p = object.transform().localPosition();
    // Both coordinates are written together here, so a missing one is filled with the present
    // value; z is kept in either case.
    object.transform().SetLocalPosition({x.value_or(p.x), y.value_or(p.y), p.z});
}

float LocalX(engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition.x : object.transform().localPosition().x;
}

std::string Localized(std::string_view key) {
    return engine::Localization::Get().Text(key);
}

engine::Tween& TintFromTo(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    engine::Graphic* g = &graphic;
    // The step function holds a plain pointer to the graphic, so the target set below is what
    // keeps it from running after the graphic is gone.
    return engine::Tweens::Of(graphic.engine())
        .Value<engine::Vec3>({from.r, from.g, from.b}, {to.r, to.g, to.b}, duration,
                             [g](engine::Vec3 c) {
                                 // Alpha is read back from the graphic at every step. Taking it
                                 // from one of the two end colours would undo a fade running at
                                 // the same time.
                                 g->color = {c.x, c.y, c.z, g->color.a};
                             })
        .SetTarget(&graphic);
}

Weapon* MakeDisplayWeapon(WeaponType type, engine::SceneObject* display) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!display || !gm) return nullptr;
    auto found = gm->prefabs.find(WeaponTypeName(type));
    // The kind may have no entry at all or an entry with an empty template; both end here, before
    // anything is created.
    if (found == gm->prefabs.end() || !found->second) return nullptr;
    // At the display's own pose: a fresh screen may not have been laid out yet, so world poses are not
    // to be trusted before its first frame.
    engine::SceneObject* made = engine::Instantiate(found->second, display);
    made->transform().SetLocalPose({0, 0, 0}, engine::Quat(1, 0, 0, 0));
    made->SetLayerRecursively(DISPLAY_LAYER);
    for (engine::Collider* collider : made->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    Weapon* weapon = made->GetComponent<Weapon>();
    if (weapon && weapon->trail) weapon->trail->SetActive(false);
    return weapon;
}

namespace {

// The point of `parent`'s own space (from its pivot) under a UI object's centre.
engine::Vec2 CentreIn(engine::RectTransform& parent, engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    // A UI object is measured by the centre of its screen rectangle, so the position of its pivot
    // does not matter; any other object gives its plain position.
    engine::Vec3 world = rect ? engine::Vec3(rect->screenRect().center(), 0) : object.transform().position();
    return parent.WorldToLocal(world);
}

}  // namespace

void CoinBurst(engine::SceneObject& origin, engine::SceneObject& coinIcon, engine::SceneObject& canvas) {
    auto* parent = canvas.GetComponent<engine::RectTransform>();
    if (!parent) return;
    // Has to come before the two CentreIn calls, since both convert their point through this
    // rectangle.
    parent->ApplyChain();
    engine::Vec2 from = CentreIn(*parent, origin);
    engine::Vec2 to = CentreIn(*parent, coinIcon);
    for (int i = 0; i < COIN_BURST_COUNT; ++i) {
        engine::SceneObject* copy = engine::Instantiate(coinIcon, &canvas);
        // The copy is shown even if the icon it was made from is hidden at that moment.
        copy->SetActive(true);
        copy->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        auto* rect = copy->GetComponent<engine::RectTransform>();
        // The tweens below all move a rectangle, so a copy without one is removed at once and
        // would otherwise stay on the canvas.
        if (!rect) {
            canvas.engine().Destroy(copy);
            continue;
        }
        // Anchored at the parent's pivot, the anchored position is a point of the parent's own space.
        rect->anchorMin = rect->anchorMax = parent->pivot;
        rect->anchoredPosition = from;
        // One random delay is shared by the spring, the scaling and the flight of a coin, which
        // keeps its stages in step with each other.
        float d = engine::Random::Range(0.0f, 0.1f);
        float x = engine::Random::Range(-125.0f, 125.0f);
        float y = engine::Random::Range(-125.0f, 125.0f);
        engine::AnchorPosTo(*rect, from + engine::Vec2(x, y), 0.4f).SetDelay(d);
        engine::ScaleTo(*copy, 1, 0.4f).SetDelay(d);
        engine::Ref<engine::SceneObject> ref(copy);
        // The spring ends at d + 0.4 and the flight starts no earlier than d + 0.5, so the two
        // tweens never move the same coin together. The first coin can leave at 0.5; the last,
        // with i = 34, waits 0.527 longer and arrives by about 1.73 at the latest.
        engine::AnchorPosTo(*rect, to, 0.6f)
            .SetDelay(static_cast<float>(i) * 0.0155f + d + 0.5f)
            .OnComplete([ref] {
                // The sound does not depend on the copy, but the destruction does: the handle is
                // tested in case the coin has already gone.
                PlaySfx("CoinCollect");
                if (ref) ref->engine().Destroy(ref.get());
            });
    }
}

}  // namespace game::shop
