#pragma once
// ArenaUiController: the arena lobby, the modal screen from which a one-against-one match starts. It
// shows the player's rating, a simulated world rank, the player's name and gun, the three match modes
// with their unlock requirements and two rewarded boosts (extra hit points, an extra magazine). The
// battle button switches the game to the chosen mode, rebuilds the world as an arena, plays a
// simulated matchmaking against a generated opponent and hands over to the arena's countdown.
//
// The screen manager opens it as a fresh copy of its template and destroys it when it closes; boosts
// won by a video live only as long as that copy.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/combat/weapon_type.h"
#include "game/play/play_enums.h"

namespace engine {
class Button;
class InputField;
class Label;
class ParticleSystem;
class SceneObject;
class Toggle;
class ToggleGroup;
class UIImage;
}  // namespace engine

namespace game {

class Weapon;
enum class RewardedContext : std::int32_t;

class ArenaUiController : public engine::Component {
public:
    // Matchmaking timings (game time, which is not slowed in the lobby).
    static constexpr float MATCHMAKING_DELAY = 0.2f;  // real seconds after the battle press
    static constexpr float PANEL_DURATION = 0.65f;
    static constexpr float CAPTION_DELAY = 0.2f;
    static constexpr float CAPTION_DURATION = 0.5f;
    static constexpr float BAR_DELAY = 0.1f;
    static constexpr float SEARCH_MIN = 2;
    static constexpr float SEARCH_MAX = 3.5f;
    static constexpr float GET_READY_DELAY = 1;
    static constexpr float TOGGLE_TINT_DURATION = 0.25f;
    // The opponent's shown rating is the player's moved by -30 .. 29.
    static constexpr int ENEMY_SCORE_SPREAD = 30;
    // Requirements up to this are campaign levels, above it arena ratings.
    static constexpr int MAX_LEVEL_REQUIREMENT = 50;

    // ---- Template parts
    engine::Ref<engine::ToggleGroup> modes;
    engine::Ref<engine::Toggle> modePvp;
    engine::Ref<engine::Toggle> modeDunkTank;
    engine::Ref<engine::Toggle> modeTargetRush;
    std::vector<engine::Ref<engine::Toggle>> toggles;  // recoloured on every change
    engine::Ref<engine::Button> findMatchButton;
    engine::Ref<engine::SceneObject> rvHealthButton;
    engine::Ref<engine::SceneObject> rvAmmoButton;
    engine::Ref<engine::UIImage> leftPanel;
    engine::Ref<engine::UIImage> rightPanel;
    engine::Ref<engine::UIImage> centerBar;
    engine::Ref<engine::Label> vsText;
    std::vector<engine::Ref<engine::ParticleSystem>> rays;
    engine::Ref<engine::SceneObject> mainWeaponPlace;
    engine::Ref<engine::SceneObject> mmPlayerPlace;
    engine::Ref<engine::SceneObject> mmEnemyPlace;
    engine::Ref<Weapon> playerWeapon;  // the display guns last made
    engine::Ref<Weapon> enemyWeapon;
    engine::Ref<engine::Label> playerMainScore;
    engine::Ref<engine::Label> worldRank;
    engine::Ref<engine::Label> playerName;
    engine::Ref<engine::Label> playerScore;
    engine::Ref<engine::Label> enemyName;
    engine::Ref<engine::Label> enemyScore;
    engine::Ref<engine::Label> searchingOpponent;
    engine::Ref<engine::UIImage> enemyFlag;
    engine::Ref<engine::SceneObject> hideParent;  // the opponent's side, shown once a match is found
    engine::Ref<engine::InputField> enterPlayerName;

    // ---- Boosts won by video for the next match
    bool extraHpGained = false;
    bool extraAmmoGained = false;

    // The local hour (0..23) the world rank is worked out from; tests set it. Empty: the clock.
    static inline std::function<int()> localHour;

    void Start() override;

    // ---- Bound to the screen's controls
    void Close();
    void ToggleOnChange();
    void BattleButtonOnClick();
    void OnNameChange();
    void RewardedHealthButtonOnClick();
    void RewardedAmmoButtonOnClick();
    // A boost video was watched to the end.
    void RewardedCompletedWithType(RewardedContext rewardedContext);

    // ---- The lobby's rules
    // A mode's requirement read as always open (0 or less), a campaign level (1..50) or an arena
    // rating (51 and more); the lock text is what the locked toggle shows under "unlock_at".
    struct Requirement {
        bool locked = false;
        std::string lockText;
    };
    static Requirement RequirementFor(int requirement, int currentLevel, int rating);
    // The simulated world rank of rating R at local hour h.
    static int WorldRank(int rating, int hour);
    // The opponent's shown rating for a draw r of -30 .. 29.
    static int EnemyScoreFor(int rating, int r);

private:
    // The mode of a toggle; none for a toggle that is not one of the three.
    std::optional<GameMode> ModeOf(const engine::Toggle* toggle) const;
    void UpdateBoostButtons(const engine::Toggle* toggle);
    void Lock(engine::Toggle* toggle, int requirement);
    Weapon* ChangeDisplayGun(WeaponType weaponType, engine::SceneObject* targetTransform, bool isPlayer);
    engine::Routine StartMatchMaking();
    void AnimateCaption(float duration);
};

}  // namespace game
