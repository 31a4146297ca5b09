// GameplayManager: the in-world feedback everyone spawns through it. Effects, pop-up and floating texts,
// coins and their bursts, upgrade pickups, and the fragments of demolished bodies. Nothing is tracked:
// each piece ends itself, and whatever lives under the level world goes with the level.
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/body.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"
#include "engine/tween/targets/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/char_movement.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/collectible_upgrade.h"
#include "game/combat/weight_controller.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/in_front_of_level.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Pop-up text: a bounce in, a pause, a fade out, all on real time.
constexpr float POP_FROM_SCALE = 1.5f;
// Shared by the scaling and the fade in, so the text reaches full size and full opacity together.
constexpr float POP_IN = 0.25f;
constexpr float POP_HOLD = 0.75f;
// With the two times above, a pop lasts 0.25 + 0.75 + 0.25 = 1.25 seconds.
constexpr float POP_OUT = 0.25f;
// Floating text: fade in and hold, rise, fade out while rising further.
constexpr float FLOAT_FADE_IN = 0.5f;
// Equal to the fade in, so the text starts to rise just as it is fully shown.
constexpr float FLOAT_HOLD = 0.5f;
constexpr float FLOAT_FADE_OUT = 0.5f;
// Small-coin bursts.
constexpr float BURST_SIDE_SHARE = 0.5f;
// Larger than the side share, so a coin leaves upwards whatever its random direction. With a force
// of 4 the side part is at most 2 and the lift is 5, which puts the vertical speed between 3 and
// 7.
constexpr float BURST_LIFT_SHARE = 1.25f;
constexpr float BURST_SPIN_MIN = 25;
constexpr float BURST_SPIN_MAX = 35;
constexpr float BURST_FLIGHT_DELAY_MIN = 0.65f;
// The flight to the player starts at a different moment for each coin, so a burst does not move as
// one block.
constexpr float BURST_FLIGHT_DELAY_MAX = 1;
// Upgrade pickups hop once in place.
constexpr float UPGRADE_HOP_HEIGHT = 1;
constexpr float UPGRADE_HOP_DURATION = 1;
// Fragments of demolished bodies: where they lie in depth and how they go.
constexpr float GLASS_ENEMY_HIT_RATIO = 0.2f;
constexpr float THIN_FRAGMENT_Z = 0.1f;
// The depth for ordinary fragments; glass and rope use the thin value instead.
constexpr float FRAGMENT_Z = 2;
constexpr float FRAGMENT_LINGER_MIN = 1.4f;
// With the shrinking added, a fragment is gone between 1.7 and 2.3 seconds after the demolition.
constexpr float FRAGMENT_LINGER_MAX = 2;
constexpr float FRAGMENT_SHRINK_SCALE = 0.1f;
constexpr float FRAGMENT_SHRINK_DURATION = 0.3f;

// Falls back on no rotation when the template's root has none set.
engine::Quat TemplateRotation(const engine::Template& tmpl) {
    return tmpl.root().props.rotation.value_or(engine::Quat(1, 0, 0, 0));
}

// A direction in the plane of play from a random point of the unit disc; zero for a point at its centre.
Vec3 RandomPlanarDirection() {
    // Dividing by the length leaves a pure direction: (0.3, 0.4) has length 0.5 and gives (0.6,
    // 0.8). The threshold keeps a point near the centre from causing a division by almost zero.
    const engine::Vec2 d = engine::Random::InsideUnitCircle();
    const float length = glm::length(d);
    if (length <= 0.00001f) return {0, 0, 0};
    return {d.x / length, d.y / length, 0};
}

// For delayed callbacks: the reference tests false once the object is gone, for instance together
// with its level, and the call then does nothing.
void DestroyIfAlive(const engine::Ref<SceneObject>& object) {
    if (object) engine::Destroy(object.get());
}

}  // namespace

// Looks the effect up by key and sets its end at once, so callers may ignore the result. Whoever
// keeps the pointer must not use it beyond the duration. An unknown key or an empty entry is
// logged and gives null.
SceneObject* GameplayManager::SpawnVfx(std::string_view vfxKey, Vec3 pos, float duration,
                                       engine::Transform* parent) {
    auto it = vfxs.find(vfxKey);
    if (it == vfxs.end() || !it->second) {
        engine::Log::Error("GameplayManager: no effect \"" + std::string(vfxKey) +
                           "\" in the effect registry");
        return nullptr;
    }
    SceneObject* vfx = engine::Instantiate(it->second, pos, TemplateRotation(*it->second),
                                           parent ? &parent->object() : nullptr);
    engine::Destroy(vfx, duration);
    return vfx;
}

// Shows one pop-up at a time and lets it end itself through a chain of tweens. It returns null
// when no template is set.
SceneObject* GameplayManager::SpawnText(const std::string& text, Vec3 spawnPos) {
    if (!headShotText) return nullptr;
    // One pop at a time: hits in quick succession would stack their pops into an unreadable smear, so
    // the newest takes the place of the one still showing.
    DestroyIfAlive(shownPop_);
    SceneObject* pop =
        engine::Instantiate(headShotText, spawnPos, TemplateRotation(*headShotText), activeLevelWorld.get());
    engine::WorldText* label = pop->GetComponentInChildren<engine::WorldText>();
    if (label) label->SetText(text);

    // Real time keeps the pop at its normal pace while the game runs in slow motion.
    engine::ScaleTo(*pop, 1.0f, POP_IN)
        .From(Vec3(POP_FROM_SCALE))
        .SetEase(engine::Ease::OutBounce)
        .SetClock(engine::Clock::Real);
    if (label) {
        if (auto* front = label->object().GetComponent<InFrontOfLevel>()) front->Place();
    }
    engine::Ref<SceneObject> ref(pop);
    // Remembered so that the next call can remove this pop if it is still on screen.
    shownPop_ = ref;
    // Without a label there is nothing to fade, and so no fade whose end could remove the object;
    // a plain timer of the same 1.25 seconds does it.
    if (!label) {
        engine::Destroy(pop, POP_IN + POP_HOLD + POP_OUT);
        return pop;
    }
    engine::Ref<engine::WorldText> labelRef(label);
    // The callback holds references, not raw pointers, because a newer pop may have removed this
    // one in the meantime. The second fade is created when the first ends, so its delay is the
    // pause at full opacity.
    engine::FadeTo(*label, 1, POP_IN).From(0.0f).SetClock(engine::Clock::Real).OnComplete([ref, labelRef] {
        if (!labelRef) return;
        engine::FadeTo(*labelRef, 0, POP_OUT)
            .SetDelay(POP_HOLD)
            .SetClock(engine::Clock::Real)
            .OnComplete([ref] { DestroyIfAlive(ref); });
    });
    return pop;
}

// Spawns text above a target, the player by default, and moves it in one sequence that also
// removes it. The last parameter has no effect.
SceneObject* GameplayManager::FloatingText(const std::string& text, std::optional<engine::Color> color,
                                           float fontsize, float duration, float delay, float positionOffset,
                                           engine::Transform* target, bool /*isScale*/) {
    if (!target) target = player.transform();
    auto tmpl = prefabs.find("FloatingText");
    if (!target || tmpl == prefabs.end() || !tmpl->second) return nullptr;

    const Vec3 p = target->position() + Vec3(0, positionOffset, 0);
    SceneObject* floating =
        engine::Instantiate(tmpl->second, p, TemplateRotation(*tmpl->second), &target->object());
    // It appears over the target but does not follow it.
    floating->transform().SetParent(activeLevelWorld ? &activeLevelWorld->transform() : nullptr, true);

    engine::WorldText* label = floating->GetComponentInChildren<engine::WorldText>();
    const engine::Color shown = color.value_or(engine::Color::White());
    if (label) {
        label->fontSize = fontsize;
        label->SetText(text);
        // Starts transparent in the chosen colour, then fades to that colour's own alpha, so a
        // half-transparent colour stays half transparent.
        label->color = engine::Color(shown.r, shown.g, shown.b, 0);
        engine::FadeTo(*label, shown.a, FLOAT_FADE_IN).SetDelay(delay);
    }
    if (auto* front = floating->GetComponentInChildren<InFrontOfLevel>()) front->Place();

    engine::Ref<SceneObject> ref(floating);
    auto& tweens = engine::Tweens::Of(engine());
    engine::Tween& sequence = tweens.NewSequence();
    // The first move goes to the height the text already has, so it acts as a pause. With a start
    // height of 5 and an offset of 3, the text then rises to 5.5 over the duration and to 6 during
    // the fade out.
    sequence.Append(engine::MoveY(*floating, p.y, FLOAT_HOLD))
        .Append(engine::MoveY(*floating, p.y + positionOffset / 6, duration).SetEase(engine::Ease::Linear));
    // Either branch adds a step of the same length, so the move joined below has a step to run
    // beside and the sequence lasts equally long with or without a label.
    if (label)
        sequence.Append(engine::FadeTo(*label, 0, FLOAT_FADE_OUT));
    else
        sequence.AppendInterval(FLOAT_FADE_OUT);
    sequence.Join(engine::MoveY(*floating, p.y + positionOffset / 3, FLOAT_FADE_OUT))
        .SetTarget(floating)
        .SetDelay(delay)
        .OnComplete([ref] { DestroyIfAlive(ref); });
    return floating;
}

// Books a coin and shows it. The value goes to the level's tally and the saved total before the UI
// is updated, because the small coin's display reads that total back.
void GameplayManager::GainCoin(Vec3 pos, bool isSmallCoin) {
    const int value =
        isSmallCoin ? engine::Random::Range(SMALL_COIN_MIN, SMALL_COIN_MAX_EXCLUSIVE) : LARGE_COIN_VALUE;
    moneyText.Spawn(pos, value, player.gameObject);
    activeLevelCollectedCoins += value;
    PlayerPreferences::Instance().AddCoin(value);

    CharMovement* fighter = player.movement.get();
    // Each coin size has its own particle effect on the fighter, and none plays while there is no
    // fighter.
    engine::ParticleSystem* vfx =
        fighter ? (isSmallCoin ? fighter->coinVfx2 : fighter->coinVfx).get() : nullptr;
    if (vfx) vfx->Play();
    if (GUIManager* ui = RootManager::uiManager.get()) {
        // A small coin just refreshes the number, which suits bursts of many. A large one passes
        // its position and value on for a collecting display.
        if (isSmallCoin)
            ui->UpdateCoinText(PlayerPreferences::Instance().GetCoins());
        else
            ui->AddCollectibleToUI(1, 0, 1, true, true, pos, 1, true, true, std::to_string(value));
    }
    if (AudioManager* audio = RootManager::audioManager.get())
        audio->PlaySfx(isSmallCoin ? "SmallCoin" : "GetCoin");
}

// Throws coins up from a point and, after a short random delay, sends each to the player's magnet.
// An amount of zero or less, or a missing template, spawns nothing.
void GameplayManager::SpawnSmallCoins(Vec3 position, int amount, float extraForce) {
    if (amount <= 0) return;
    auto tmpl = prefabs.find("CoinSmall");
    if (tmpl == prefabs.end() || !tmpl->second) return;
    AnimationManager* scheduler = RootManager::animManager.get();

    for (int i = 0; i < amount; ++i) {
        SceneObject* coin =
            engine::Instantiate(tmpl->second, position, engine::Random::Rotation(), activeLevelWorld.get());
        coin->transform().SetPosition(coin->transform().position() + Vec3(0, 0, SMALL_COIN_Z));

        engine::Body* body = coin->GetComponent<engine::Body>();
        // Two separate draws, so the spin axis does not depend on the direction of flight. A zero
        // direction is fine here: the coin then goes straight up or does not spin.
        const Vec3 d = RandomPlanarDirection();
        const Vec3 d2 = RandomPlanarDirection();
        const float spin = engine::Random::Range(BURST_SPIN_MIN, BURST_SPIN_MAX);
        if (body) {
            body->AddVelocityChange({BURST_SIDE_SHARE * extraForce * d.x,
                                     BURST_SIDE_SHARE * extraForce * d.y + BURST_LIFT_SHARE * extraForce, 0});
            body->AddAngularVelocityChange({spin * d2.x, spin * d2.y, 0});
        }

        const float delay = engine::Random::Range(BURST_FLIGHT_DELAY_MIN, BURST_FLIGHT_DELAY_MAX);
        // The delayed flight needs the scheduler; without it the coin keeps its throw and the loop
        // goes on.
        if (!scheduler) continue;
        engine::Ref<SceneObject> ref(coin);
        scheduler->CallAfter(
            [ref] {
                // The coin may have been removed during the delay, for instance with its level.
                if (!ref) return;
                if (auto* b = ref->GetComponent<engine::Body>()) {
                    // Stops the fall and the remaining speed, so the throw no longer works against
                    // the magnet's pull.
                    b->SetUseGravity(false);
                    b->SetVelocity({0, 0, 0});
                }
                // The magnet of the player of this moment: a revive may have replaced the one of the burst.
                GameplayManager* gm = RootManager::gameplayManager.get();
                CharMovement* fighter = gm ? gm->player.movement.get() : nullptr;
                if (fighter && fighter->coinMagnet) fighter->coinMagnet->AbsorbCoin(ref.get(), true);
            },
            delay);
    }
}

// Draws one of three upgrades with equal chance; the third is HP when that upgrade is active and
// Reload otherwise. A missing template gives null and no pickup.
SceneObject* GameplayManager::SpawnCollectibleUpgrade(Vec3 position) {
    const UpgradeType candidates[] = {UpgradeType::Damage, UpgradeType::MaxAmmo,
                                      isHpUpgradeActive ? UpgradeType::HP : UpgradeType::Reload};
    // The upper bound is exclusive, so the index is 0, 1 or 2 and stays within the array.
    const UpgradeType drawn = candidates[engine::Random::Range(0, 3)];
    auto tmpl = prefabs.find("Upgrade" + CollectibleUpgrade::UpgradeName(drawn));
    if (tmpl == prefabs.end() || !tmpl->second) return nullptr;
    SceneObject* pickup =
        engine::Instantiate(tmpl->second, position, TemplateRotation(*tmpl->second), activeLevelWorld.get());
    // Start and end are the same point, so the pickup rises by the hop height and lands where it
    // was spawned.
    engine::JumpTo(*pickup, position, UPGRADE_HOP_HEIGHT, 1, UPGRADE_HOP_DURATION);
    return pickup;
}

// Prepares the pieces of a broken body as short-lived debris. When there are no pieces, the body
// itself is removed instead.
void GameplayManager::DemolishPerformed(const engine::DemolitionEvent& demolished) {
    if (demolished.fragments.empty()) {
        if (demolished.body) engine::Destroy(&demolished.body->object());
        return;
    }
    for (const engine::Ref<engine::Fracturable>& fragment : demolished.fragments) {
        if (!fragment) continue;
        SceneObject& piece = fragment->object();
        engine::Body* body = piece.GetComponent<engine::Body>();
        if (body) {
            // Locks the depth so that collisions cannot push a piece out of the plane of play; the
            // depth itself is set further down.
            body->SetConstraints(engine::Freeze::PositionZ);
            body->interpolate = true;
        }
        piece.SetTag("Debris");
        auto* weight = piece.AddComponent<WeightController>();
        // The position of the demolition, not that of the piece, so the fragments of one body
        // share the same value.
        weight->spawnPos = demolished.position;

        float z = FRAGMENT_Z;
        if (demolished.tag == "Glass") {
            weight->enemyHitRatio = GLASS_ENEMY_HIT_RATIO;
            z = THIN_FRAGMENT_Z;
        } else if (demolished.tag == "Rope") {
            // Gravity is switched on at the fragment and at its physics body, so the pieces of a
            // cut rope fall.
            fragment->SetUseGravity(true);
            if (body) body->SetUseGravity(true);
            z = THIN_FRAGMENT_Z;
        }
        const Vec3 p = piece.transform().position();
        // Changes the depth alone; the piece keeps its place in the plane.
        piece.transform().SetPosition({p.x, p.y, z});

        engine::Ref<SceneObject> ref(&piece);
        // The piece lingers for a random time, shrinks, and is destroyed at the end of the
        // shrinking, so the pieces do not vanish in the same instant.
        engine::ScaleTo(piece, FRAGMENT_SHRINK_SCALE, FRAGMENT_SHRINK_DURATION)
            .SetDelay(engine::Random::Range(FRAGMENT_LINGER_MIN, FRAGMENT_LINGER_MAX))
            .OnComplete([ref] { DestroyIfAlive(ref); });
    }
}

}  // namespace game
