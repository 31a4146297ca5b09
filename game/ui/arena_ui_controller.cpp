/*
 * Drives the arena lobby from choosing a mode to the start of the match. Start locks the modes the
 * player hasn't reached and fills in the player's card; ToggleOnChange then follows the choice and
 * enables the battle button. BattleButtonOnClick ends the running session, has the level rebuilt
 * in the chosen mode and, after a delay, starts the StartMatchMaking routine, which plays the
 * search, closes the lobby and starts the arena. Rewarded boosts are only noted as flags in the
 * lobby and applied to the fighter when that routine begins.
 */
#include "game/ui/arena_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "game/combat/arena.h"
#include "game/combat/char_equipment.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/weapon.h"
#include "game/core/animation_manager.h"
#include "game/core/game_statics.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/shop/game_available_item.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/name_controller.h"
#include "game/ui/name_generator.h"
#include "game/ui/rewarded_context.h"

RECOIL_COMPONENT(game::ArenaUiController, "ArenaUiController", t) {
    using A = game::ArenaUiController;
    t.Field("modes", &A::modes);
    t.Field("modePvp", &A::modePvp);
    t.Field("modeDunkTank", &A::modeDunkTank);
    t.Field("modeTargetRush", &A::modeTargetRush);
    t.Field("toggles", &A::toggles);
    t.Field("findMatchButton", &A::findMatchButton);
    t.Field("rvHealthButton", &A::rvHealthButton);
    t.Field("rvAmmoButton", &A::rvAmmoButton);
    t.Field("leftPanel", &A::leftPanel);
    t.Field("rightPanel", &A::rightPanel);
    t.Field("centerBar", &A::centerBar);
    t.Field("vsText", &A::vsText);
    t.Field("rays", &A::rays);
    t.Field("mainWeaponPlace", &A::mainWeaponPlace);
    t.Field("mmPlayerPlace", &A::mmPlayerPlace);
    t.Field("mmEnemyPlace", &A::mmEnemyPlace);
    t.Field("playerMainScore", &A::playerMainScore);
    t.Field("worldRank", &A::worldRank);
    t.Field("playerName", &A::playerName);
    t.Field("playerScore", &A::playerScore);
    t.Field("enemyName", &A::enemyName);
    t.Field("enemyScore", &A::enemyScore);
    t.Field("searchingOpponent", &A::searchingOpponent);
    t.Field("enemyFlag", &A::enemyFlag);
    t.Field("hideParent", &A::hideParent);
    t.Field("enterPlayerName", &A::enterPlayerName);
}

RECOIL_METHOD(game::ArenaUiController, Close);
RECOIL_METHOD(game::ArenaUiController, ToggleOnChange);
RECOIL_METHOD(game::ArenaUiController, BattleButtonOnClick);
RECOIL_METHOD(game::ArenaUiController, OnNameChange);
RECOIL_METHOD(game::ArenaUiController, RewardedHealthButtonOnClick);
RECOIL_METHOD(game::ArenaUiController, RewardedAmmoButtonOnClick);

namespace game {

// Clears the clock override, so LocalHour reads the system clock again.
RECOIL_GAME_STATIC_RESET {
    ArenaUiController::localHour = nullptr;
}

namespace {

const engine::Color WHITE{1, 1, 1, 1};
const engine::Color RED{1, 0, 0, 1};
constexpr int MAX_RATING = Arena::MAX_RATING;

std::string Text(std::string_view key) {
    return engine::Localization::Get().Text(key);
}

int Rating() {
    return PlayerPreferences::Instance().GetRating();
}

// Without a level manager the saved level stands in, so locks can still be worked out.
int CurrentLevel() {
    LevelManager* lm = RootManager::levelManager.get();
    return lm ? lm->currentLevel() : PlayerPreferences::Instance().GetLevel();
}

// Hour of the day from 0 to 23, taken from the override when one is set. It feeds WorldRank, which
// makes the shown rank drift during the day.
int LocalHour() {
    if (ArenaUiController::localHour) return ArenaUiController::localHour();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

// The graphic that ToggleOnChange tints: the toggle's target graphic, or failing that one on the
// toggle's own object. Null when there is neither.
engine::Graphic* ImageOf(engine::Toggle* toggle) {
    if (!toggle) return nullptr;
    if (engine::Graphic* g = toggle->targetGraphic.get()) return g;
    return toggle->GetComponent<engine::Graphic>();
}

// The catalogue row of a fighter's equipped skin, when it wears one other than the plain look.
const GameAvailableItem* WornSkinRow(CharEquipment* equipment, bool byUid) {
    ShopManager* shop = RootManager::shopManager.get();
    if (!shop || !equipment) return nullptr;
    std::optional<ShopItem> worn = equipment->GetEquippedItemFor(ItemType::WeaponSkin);
    if (!worn) return nullptr;
    const GameAvailableItem* row = nullptr;
    // The player's item is looked up as the very item worn; the opponent's is matched by skin
    // alone, so the first row with that skin wins.
    if (byUid) {
        row = shop->GetItemInfo(*worn);
    } else {
        // The first catalogue row that shows the same skin.
        for (const GameAvailableItem& r : shop->availableSkinItems) {
            if (r.skin == worn->skin) {
                row = &r;
                break;
            }
        }
    }
    // The default skin counts as no row, so callers leave the display gun as it was made.
    return row && row->skin != WeaponSkin::Default ? row : nullptr;
}

// Follows the chain from the gameplay manager to the enemy's movement and gives null as soon as
// one link is missing, so callers need a single test.
CharMovement* Opponent() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    Arena* arena = gm ? gm->arena.get() : nullptr;
    EnemyAI* ai = arena ? arena->enemy.get() : nullptr;
    return ai ? ai->movement.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rules

ArenaUiController::Requirement ArenaUiController::RequirementFor(int requirement, int currentLevel,
                                                                 int rating) {
    // One configured number carries two kinds of condition. Zero or less means open, values up to
    // MAX_LEVEL_REQUIREMENT are a level, and larger ones are a rating. The comparisons are strict,
    // so a player who exactly meets the number is let in: requirement 5 at level 5 is not locked.
    if (requirement <= 0) return {};
    if (requirement <= MAX_LEVEL_REQUIREMENT)
        return {currentLevel < requirement, Text("level") + " " + std::to_string(requirement)};
    return {rating < requirement, std::to_string(requirement) + " " + Text("rating_text")};
}

int ArenaUiController::WorldRank(int rating, int hour) {
    // Points still missing to the top rating, less the hour. A higher rating gives a smaller rest
    // and so a better rank.
    const float rest = static_cast<float>(MAX_RATING - rating - hour);
    // The step grows with the distance from the top, held between 10 (rest up to 50) and 198 (rest
    // from 990). With rest 300 and hour 8 the step is 60, so the rank is 60 * 300 + 16 = 18016.
    // With rest 0 or below, the factor is held at 1 and the same hour gives 10 + 16 = 26.
    const float step = std::clamp(rest / 5.0f, 10.0f, 198.0f);
    return static_cast<int>(std::trunc(step * std::max(1.0f, rest))) + 2 * hour;
}

int ArenaUiController::EnemyScoreFor(int rating, int r) {
    // Keeps the made-up score within the rating range: rating 3 with r = -10 gives 0, not -7.
    return std::clamp(rating + r, 0, MAX_RATING);
}

// The mode is known by which toggle object it is, not by its position in the group. A null or
// unlisted toggle gives no mode, and callers then do nothing.
std::optional<GameMode> ArenaUiController::ModeOf(const engine::Toggle* toggle) const {
    if (!toggle) return std::nullopt;
    if (toggle == modePvp.get()) return GameMode::PvP;
    if (toggle == modeTargetRush.get()) return GameMode::HitMultipleTargets;
    if (toggle == modeDunkTank.get()) return GameMode::DunkTank;
    return std::nullopt;
}

// ---------------------------------------------------------------- the lobby

void ArenaUiController::Start() {
    // Stays off until ToggleOnChange finds an active mode, as no mode is preselected.
    if (findMatchButton) findMatchButton->SetInteractable(false);

    const Balancing5& b5 = RemoteConfigsLoader::balance5Config;
    Lock(modePvp.get(), b5.arenaPvpUnlockReq);
    Lock(modeTargetRush.get(), b5.arenaMultipleTargetUnlockReq);
    Lock(modeDunkTank.get(), b5.arenaSingleTargetUnlockReq);
    if (modes) modes->SetAllTogglesOff(true);

    // The player's card: the gun in hand, the name, the rating and the world rank.
    GameplayManager* gm = RootManager::gameplayManager.get();
    CharMovement* player = gm ? gm->player.movement.get() : nullptr;
    if (player && player->weapon) {
        if (Weapon* gun = ChangeDisplayGun(player->weapon->weaponType, mainWeaponPlace.get(), true)) {
            // The skin goes on after the gun is made, and only if the player wears one other than
            // the default.
            if (const GameAvailableItem* skin = WornSkinRow(player->equipment.get(), true))
                gun->ChangeSkin(*skin);
        }
    }
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    // Set without a notification, because the name comes from the preferences and needn't be
    // written back.
    if (enterPlayerName) enterPlayerName->SetTextWithoutNotify(prefs.GetPlayerName());
    const int rating = prefs.GetRating();
    if (playerMainScore) playerMainScore->SetText(std::to_string(rating));
    if (worldRank)
        worldRank->SetText(Text("world_rank_text") + ": " + std::to_string(WorldRank(rating, LocalHour())));
}

// Applies one requirement to one mode toggle. The "Locked" child is optional: without it the
// toggle is still blocked, but no reason is shown.
void ArenaUiController::Lock(engine::Toggle* toggle, int requirement) {
    if (!toggle) return;
    const Requirement r = RequirementFor(requirement, CurrentLevel(), Rating());
    toggle->SetInteractable(!r.locked);
    toggle->SetEnabled(!r.locked);
    engine::SceneObject* locked = toggle->object().Find("Locked");
    if (!locked) return;
    locked->SetActive(r.locked);
    // The label is only written while locked; an open mode has an empty lock text.
    if (!r.locked) return;
    if (auto* label = locked->GetComponentInChildren<engine::Label>(true))
        label->SetText(Text("unlock_at") + "\n" + r.lockText);
}

void ArenaUiController::Close() {
    if (GUIManager* ui = RootManager::uiManager.get()) ui->CloseArenaUi();
}

void ArenaUiController::ToggleOnChange() {
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    for (const auto& toggle : toggles) {
        if (engine::Graphic* image = ImageOf(toggle.get())) {
            // A tint still running would go on writing its colour over the white, so it is stopped
            // before the reset.
            tweens.KillTarget(image);
            image->color = WHITE;
        }
    }
    engine::Toggle* active = modes ? modes->GetFirstActiveToggle() : nullptr;
    // Switching the last active toggle off disables the button again, so a match can't be asked
    // for without a mode.
    if (findMatchButton) findMatchButton->SetInteractable(active != nullptr);
    if (!active) return;
    if (engine::Graphic* image = ImageOf(active)) engine::ColorTo(*image, RED, TOGGLE_TINT_DURATION);
    UpdateBoostButtons(active);
}

// Extra health is offered for PvP only, extra ammo in every known mode. Each offer disappears once
// its boost has been gained.
void ArenaUiController::UpdateBoostButtons(const engine::Toggle* toggle) {
    std::optional<GameMode> mode = ModeOf(toggle);
    if (!mode) return;
    if (rvHealthButton) rvHealthButton->SetActive(*mode == GameMode::PvP && !extraHpGained);
    if (rvAmmoButton) rvAmmoButton->SetActive(!extraAmmoGained);
}

void ArenaUiController::OnNameChange() {
    if (enterPlayerName) PlayerPreferences::Instance().UpdatePlayerName(enterPlayerName->text);
}

void ArenaUiController::RewardedHealthButtonOnClick() {
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::ArenaExtraHP, false);
}

void ArenaUiController::RewardedAmmoButtonOnClick() {
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::ArenaExtraAmmo, false);
}

// Only sets flags, since the fighter of the coming match doesn't exist yet; StartMatchMaking
// applies them. Other contexts change nothing. The buttons are refreshed at once so that a gained
// boost is no longer offered.
void ArenaUiController::RewardedCompletedWithType(RewardedContext rewardedContext) {
    if (rewardedContext == RewardedContext::ArenaExtraAmmo) extraAmmoGained = true;
    if (rewardedContext == RewardedContext::ArenaExtraHP) extraHpGained = true;
    if (engine::Toggle* active = modes ? modes->GetFirstActiveToggle() : nullptr) UpdateBoostButtons(active);
}

// ---------------------------------------------------------------- the battle and its matchmaking

void ArenaUiController::BattleButtonOnClick() {
    // The mode is read again from the group, and nothing is touched unless there is a mode and
    // both managers exist.
    std::optional<GameMode> mode = ModeOf(modes ? modes->GetFirstActiveToggle() : nullptr);
    if (!mode) return;
    LevelManager* lm = RootManager::levelManager.get();
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!lm || !gm) return;
    // One match per lobby: a second press would tear down and build the arena again.
    if (findMatchButton) findMatchButton->SetInteractable(false);
    for (const auto& toggle : toggles) {
        if (toggle) toggle->SetInteractable(false);
    }
    // The mode is set before the session ends and the level is rebuilt, so that it is already in
    // place for the new match.
    lm->gameMode = *mode;
    gm->EndSession();
    lm->OnLevelEnd(PlayerPreferences::Instance().GetLevel());
    AnimationManager* scheduler = RootManager::animManager.get();
    if (!scheduler) return;
    // The lobby may be closed during the delay, so the callback holds a handle and tests it before
    // starting the routine.
    engine::Ref<ArenaUiController> self(this);
    scheduler->CallAfterNonScaled(
        [self] {
            if (self) self->StartRoutine(self->StartMatchMaking());
        },
        MATCHMAKING_DELAY);
}

// Remembers the new gun as the player's or the enemy's display weapon. The lobby and the
// matchmaking screen both use the player's slot, so the later gun replaces the earlier one there.
// Callers test the result for null.
Weapon* ArenaUiController::ChangeDisplayGun(WeaponType weaponType, engine::SceneObject* targetTransform,
                                            bool isPlayer) {
    Weapon* gun = shop::MakeDisplayWeapon(weaponType, targetTransform);
    (isPlayer ? playerWeapon : enemyWeapon) = gun;
    return gun;
}

void ArenaUiController::AnimateCaption(float duration) {
    if (!vsText) return;
    // The fade targets the text and the scaling targets its object, so both must be stopped before
    // the caption is animated again.
    engine::Tweens::Of(engine()).KillTarget(vsText.get());
    engine::Tweens::Of(engine()).KillTarget(&vsText->object());
    engine::FadeTo(*vsText, 1, duration).From(0.0f).SetDelay(CAPTION_DELAY);
    engine::ScaleTo(vsText->object(), 1, duration)
        .From(engine::Vec3(2))
        .SetDelay(CAPTION_DELAY)
        .SetEase(engine::Ease::OutBounce);
}

// Runs in stages split by waits: the versus screen is laid out, the match is announced as found,
// the player is told to get ready, and then the lobby closes and the fight begins.
engine::Routine ArenaUiController::StartMatchMaking() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    CharMovement* player = gm ? gm->player.movement.get() : nullptr;
    // The boosts act on the fighter of the match just built.
    if (player && extraHpGained && player->playerHp)
        player->playerHp->UpdateMaxHp(Arena::HP + Arena::EXTRA_HP, true);
    if (player && extraAmmoGained) player->AddMagazine(false);

    // The fade in starts only after CAPTION_DELAY, so the text is made transparent now to keep it
    // from showing until then.
    if (vsText) vsText->SetAlpha(0);
    AnimateCaption(PANEL_DURATION);
    // Both side panels slide to x = 0, each keeping its own height.
    for (const auto& panel : {leftPanel, rightPanel}) {
        if (!panel) continue;
        if (auto* rect = panel->GetComponent<engine::RectTransform>())
            engine::AnchorPosTo(*rect, {0, rect->anchoredPosition.y}, PANEL_DURATION);
    }
    if (centerBar) engine::ScaleX(centerBar->object(), 1, PANEL_DURATION).SetDelay(BAR_DELAY);
    for (const auto& ray : rays) {
        if (ray) ray->Play();
    }

    // Both guns face off, each in its own skin.
    if (player && player->weapon) {
        if (Weapon* gun = ChangeDisplayGun(player->weapon->weaponType, mmPlayerPlace.get(), true)) {
            if (const GameAvailableItem* skin = WornSkinRow(player->equipment.get(), true))
                gun->ChangeSkin(*skin);
        }
    }
    CharMovement* opponent = Opponent();
    if (opponent && opponent->weapon) {
        if (Weapon* gun = ChangeDisplayGun(opponent->weapon->weaponType, mmEnemyPlace.get(), false)) {
            // Matched by skin rather than by item, unlike the player's gun above.
            if (const GameAvailableItem* skin = WornSkinRow(opponent->equipment.get(), false))
                gun->ChangeSkin(*skin);
        }
    }

    PlayerPreferences& prefs = PlayerPreferences::Instance();
    const int rating = prefs.GetRating();
    // The opponent's name tag hangs off its health bar, and either may be absent; the name and the
    // flag below then fall back to random picks.
    HPBarController* bar = opponent ? opponent->playerHp.get() : nullptr;
    NameController* tag = bar ? bar->nameController.get() : nullptr;
    if (playerName) playerName->SetText(prefs.GetPlayerName());
    if (playerScore) playerScore->SetText(std::to_string(rating));
    // The name on the opponent's tag when the duel gave it one, so the card and the tag agree.
    if (enemyName)
        enemyName->SetText(tag && !tag->charName.empty() ? tag->charName
                                                         : NameGenerator::Instance().GetRandomEnemyName());
    if (enemyScore)
        enemyScore->SetText(std::to_string(
            EnemyScoreFor(rating, engine::Random::Range(-ENEMY_SCORE_SPREAD, ENEMY_SCORE_SPREAD))));
    // The same country as the name tag over the opponent's bar, when it has one.
    if (enemyFlag) {
        if (tag && tag->flagIcon) {
            enemyFlag->sprite = tag->flagIcon->sprite;
        } else if (gm && !gm->flagIcons.empty()) {
            // The upper bound is the size itself, which is no valid index, so this relies on the
            // integer Range leaving its upper bound out.
            enemyFlag->sprite = gm->flagIcons[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(gm->flagIcons.size())))];
        }
    }
    // The lobby's large gun shrinks away, as the versus screen shows its own copy at
    // mmPlayerPlace.
    if (mainWeaponPlace) engine::ScaleTo(*mainWeaponPlace, 0, PANEL_DURATION);

    // A random wait makes the search differ in length each time; the opponent has already been
    // chosen and placed by now.
    co_await engine::WaitSeconds{engine::Random::Range(SEARCH_MIN, SEARCH_MAX)};
    if (vsText) vsText->SetText(Text("match_found"));
    AnimateCaption(CAPTION_DURATION);
    if (hideParent) hideParent->SetActive(true);
    if (searchingOpponent) searchingOpponent->object().SetActive(false);

    // Leaves the found message on screen for a while before the same caption is reused for the
    // next one.
    co_await engine::WaitSeconds{GET_READY_DELAY};
    if (vsText) vsText->SetText(Text("starting_get_ready"));
    AnimateCaption(CAPTION_DURATION);

    co_await engine::WaitSeconds{engine::Random::Range(SEARCH_MIN, SEARCH_MAX)};
    // The lobby goes with the close; what follows reaches the managers only.
    GUIManager* ui = RootManager::uiManager.get();
    // Fetched again rather than reusing the pointer from the start of the routine, since the
    // manager could have gone during the waits.
    GameplayManager* play = RootManager::gameplayManager.get();
    if (ui) {
        // The lobby is closed before the interface switches to the in-game state, and the arena
        // starts last, once the screen is ready for it.
        ui->CloseArenaUi();
        ui->SetUIState(UIState::InGame);
    }
    if (Arena* arena = play ? play->arena.get() : nullptr) arena->StartArena();
}

}  // namespace game
