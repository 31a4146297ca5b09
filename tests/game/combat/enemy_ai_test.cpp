// The arena opponent: equipping from the rating (weapon, upgrade levels, skill, skin) and the tap rule
// on a real opponent fighter held in place, its muzzle along +x.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/physics/body.h"
#include "game/combat/available_weapon.h"
#include "game/combat/enemy_ai.h"
#include "game/shop/game_available_item.h"
#include "tests/game/combat/fighter_fixture.h"

namespace {

using game::EnemyAI;
using game::GameMode;
using game::WeaponType;

// Checks how an arena opponent is equipped from a rating and when it decides to tap. The equipping
// tests call static functions of EnemyAI with plain values, so they need no scene; this catalogue
// feeds them rows whose uid and weapon type both equal the index, which lets an expected weapon
// stand for a row number. The tap tests put a real "Enemy" prefab into the level world, step it
// frame by frame and read its canTap and followTarget. Random results are checked by bounds or by
// shares over many draws.
std::vector<game::AvailableWeapon> Catalogue() {
    std::vector<game::AvailableWeapon> rows;
    for (int i = 0; i < 12; ++i) {
        game::AvailableWeapon row;
        row.uid = i;
        row.weaponType = static_cast<WeaponType>(i);
        rows.push_back(row);
    }
    return rows;
}

TEST(EnemyAIEquipping, WeaponsFollowTheModeAndTheRating) {
    const auto rows = Catalogue();
    struct Case {
        GameMode mode;
        int rating;
        // Stands in for the random draw, which decides only in PvP above 600. The lower PvP cases
        // pass 9 as well, so using the draw too early would give RocketLauncher and fail.
        int randomRow;
        WeaponType expected;
    };
    for (const Case& c : {
             // Outside PvP the mode alone fixes the weapon: by rating 700 and row 3 this case
             // would give BallThrower, not Crossbow.
             Case{GameMode::HitMultipleTargets, 700, 3, WeaponType::Crossbow},
             Case{GameMode::DunkTank, 0, 3, WeaponType::BallThrower},
             Case{GameMode::Leveling, 500, 3, WeaponType::Pistol},
             Case{GameMode::PvP, 0, 9, WeaponType::Pistol},  // up to 50: the first row
             Case{GameMode::PvP, 50, 9, WeaponType::Pistol},
             Case{GameMode::PvP, 51, 9, WeaponType::Pistol},           // 51 x 12 / 1000 = 0.6
             Case{GameMode::PvP, 300, 9, WeaponType::BallThrower},     // 300 x 12 / 1000 = 3.6 -> row 3
             Case{GameMode::PvP, 600, 9, WeaponType::Sniper},          // 7.2 -> 7
             Case{GameMode::PvP, 601, 9, WeaponType::RocketLauncher},  // from 601 the drawn row
             Case{GameMode::PvP, 1000, 11, WeaponType::LaserGun},
         }) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(EnemyAI::WeaponFor(c.mode, c.rating, rows, c.randomRow), c.expected);
    }
    // An empty catalogue must fall back to Pistol even at a rating where the drawn row would be
    // looked up.
    EXPECT_EQ(EnemyAI::WeaponFor(GameMode::PvP, 700, {}, 0), WeaponType::Pistol);
}

TEST(EnemyAIEquipping, UpgradeLevelsAndSkillGrowWithTheRating) {
    struct Case {
        int rating;
        bool hpUpgrade;
        // The bounds fit a whole-number draw from rating / 40 up to, but not including, rating /
        // 20. For 299 that is 7 up to 14, so 7 to 13; for 39 it is 0 up to 1, so always 0.
        int damageLow, damageHigh;  // inclusive; also the ammunition level
        // Without the hit-point upgrade these fit six tenths of the damage limits: 1000 gives 15
        // up to 30, so 15 to 29.
        int reloadLow, reloadHigh;  // reload stays 1 with the hit-point upgrade
        int smartLow, smartHigh;
    };
    for (const Case& c : {Case{0, false, 0, 0, 0, 0, 1, 1}, Case{39, false, 0, 0, 0, 0, 1, 1},
                          Case{299, false, 7, 13, 4, 7, 1, 1}, Case{300, true, 7, 14, 1, 1, 2, 2},
                          Case{449, false, 11, 21, 6, 12, 2, 2}, Case{450, false, 11, 21, 6, 12, 3, 3},
                          Case{599, false, 14, 28, 8, 16, 3, 3}, Case{600, false, 15, 29, 9, 17, 3, 4},
                          Case{1000, false, 25, 49, 15, 29, 3, 4}}) {
        SCOPED_TRACE(c.rating);
        std::vector<int> smarts;
        for (int i = 0; i < 200; ++i) {
            game::SaveUpgradeStatus s = EnemyAI::UpgradesFor(c.rating, c.hpUpgrade);
            EXPECT_GE(s.damageLevel, c.damageLow);
            EXPECT_LE(s.damageLevel, c.damageHigh);
            EXPECT_GE(s.maxAmmoLevel, c.damageLow);
            EXPECT_LE(s.maxAmmoLevel, c.damageHigh);
            EXPECT_GE(s.reloadLevel, c.reloadLow);
            EXPECT_LE(s.reloadLevel, c.reloadHigh);
            // Holds with and without the hit-point upgrade; in this table the flag shows in the
            // reload level alone.
            EXPECT_EQ(s.hpLevel, 1);
            smarts.push_back(EnemyAI::SmartFor(c.rating));
        }
        // Equality, not a bound: both ends of the skill range must turn up within the 200 draws,
        // so at 600 and above both 3 and 4 have to appear.
        EXPECT_EQ(*std::min_element(smarts.begin(), smarts.end()), c.smartLow);
        EXPECT_EQ(*std::max_element(smarts.begin(), smarts.end()), c.smartHigh);
    }
}

TEST(EnemyAIEquipping, BossLevelDuelsAreRatedByTheLevel) {
    EXPECT_EQ(EnemyAI::RatingFor(640, 20, false), 640);
    // A boss duel ignores the rating passed in and counts 15 per level, capped at 1000: level 20
    // gives 300, level 67 would give 1005.
    EXPECT_EQ(EnemyAI::RatingFor(640, 20, true), 300);
    EXPECT_EQ(EnemyAI::RatingFor(0, 67, true), 1000);
    EXPECT_EQ(EnemyAI::RatingFor(0, 500, true), 1000);
}

TEST(EnemyAIEquipping, TheOpponentNeverDrawsThePlayersSkin) {
    std::vector<game::GameAvailableItem> rows(4);
    // Gold is there twice, at rows 1 and 3, to show that a second row with the player's skin
    // survives.
    const game::WeaponSkin skins[] = {game::WeaponSkin::Default, game::WeaponSkin::Gold,
                                      game::WeaponSkin::Lava, game::WeaponSkin::Gold};
    for (int i = 0; i < 4; ++i) {
        rows[i].itemUID = i;
        rows[i].skin = skins[i];
    }
    auto uids = [](const std::vector<const game::GameAvailableItem*>& choice) {
        std::vector<int> out;
        for (const auto* row : choice) out.push_back(row->itemUID);
        return out;
    };
    // Only the first row with the player's skin goes.
    EXPECT_EQ(uids(EnemyAI::SkinChoices(rows, game::WeaponSkin::Gold)), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(uids(EnemyAI::SkinChoices(rows, game::WeaponSkin::Default)), (std::vector<int>{1, 2, 3}));
    // No row has this skin, so nothing is dropped.
    EXPECT_EQ(uids(EnemyAI::SkinChoices(rows, game::WeaponSkin::Zebra)), (std::vector<int>{0, 1, 2, 3}));
}

// Shared scene for the tap and chase tests. The fighter stays at the origin, so the positions
// given to target and wanted are also their offsets from it.
class EnemyAITaps : public test::FighterFixture {
protected:
    EnemyAITaps() {
        engine::SceneObject* o =
            engine::Instantiate(gm->prefabs.at("Enemy"), {0, 0, 0}, engine::AngleAxis(90, engine::kUp),
                                gm->activeLevelWorld.get());
        fighter = o->GetComponent<game::CharMovement>();
        ai = o->GetComponent<EnemyAI>();
        GiveGun(*fighter);
        // A kinematic body is not moved by forces, so firing cannot shift the distances and angles
        // the cases depend on.
        fighter->rigidBody->SetKinematic(true);
        fighter->isActive = true;
        ai->isActive = true;
        target = engine().CreateObject("Target", gm->activeLevelWorld.get());
        wanted = engine().CreateObject("PowerUp", gm->activeLevelWorld.get());
    }
    // Seconds between the opponent's taps over `seconds` of play.
    std::vector<float> TapIntervals(float seconds) {
        std::vector<float> gaps;
        float since = 0;
        bool first = true;
        for (int f = 0; f < static_cast<int>(seconds / FRAME); ++f) {
            fighter->currentAmmo = 1000;  // never reloads, never runs dry
            // A tap is seen as canTap going from true to false across one frame, so the flag has
            // to be read before the frame runs.
            const bool could = ai->canTap;
            Frames(1);
            since += FRAME;
            if (could && !ai->canTap) {
                // The first tap has no earlier one to measure from; it just starts the count.
                if (!first) gaps.push_back(since);
                first = false;
                since = 0;
            }
        }
        return gaps;
    }
    static float Mean(const std::vector<float>& v) {
        // Zero for an empty list avoids a division by zero and fails the lower bounds the tests
        // put on the mean.
        return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0f) / static_cast<float>(v.size());
    }

    game::CharMovement* fighter = nullptr;
    EnemyAI* ai = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* wanted = nullptr;
};

TEST_F(EnemyAITaps, AimTestsDecideWhenTheOpponentTaps) {
    // A sure shot when aimed close, so only the geometry decides.
    ai->smartSuccessChances = {1, 1, 1, 1};
    struct Case {
        const char* what;
        engine::Vec3 targetAt;
        bool chase;  // a wanted power-up right behind the muzzle
        bool eager;  // taps as soon as the pause after each tap allows
    };
    // The cases pin down the limit of 4 units: nearer targets are tapped when the muzzle points at
    // them, farther ones when it points away. At exactly 4 straight ahead the target no longer
    // counts as close, so the timer alone decides.
    for (const Case& c : {Case{"target off the aim", {0, 3, 0}, false, false},
                          Case{"close target in the aim", {3.9f, 0, 0}, false, true},
                          Case{"target exactly at the far distance", {4, 0, 0}, false, false},
                          Case{"far target behind", {-6, 0, 0}, false, true},
                          Case{"close target behind", {-3, 0, 0}, false, false},
                          Case{"wanted power-up behind", {0, 3, 0}, true, true}}) {
        SCOPED_TRACE(c.what);
        target->transform().SetPosition(c.targetAt);
        wanted->transform().SetPosition({-2, 0, 0});
        ai->target = target;
        // With no followTarget the object at -2 has no say, although it stays in place for every
        // case.
        ai->followTarget = c.chase ? wanted : nullptr;
        std::vector<float> gaps = TapIntervals(30);
        // Must stop the test here, since the minimum and maximum below are dereferenced and need a
        // non-empty list. Even gaps of 2.2 s would give about 13 taps in 30 s.
        ASSERT_GT(gaps.size(), 10u);
        // Two taps are never closer than the pause.
        EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 0.4f - 1e-3f);
        if (c.eager) {
            EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 0.4f + 2 * FRAME);
        } else {
            // On the timer alone: periods of 0.4 to 1.1 s, the odd one lost inside the pause.
            EXPECT_GT(Mean(gaps), 0.55f);
            // One lost period joins two timer periods of at most 1.1 s, hence 2.2 s.
            EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 2.2f + 2 * FRAME);
        }
    }
}

TEST_F(EnemyAITaps, WithoutATargetOnlyTheTimerTaps) {
    ai->target = nullptr;
    // The same spot that makes the opponent eager in the chase case above; without a target it
    // must not speed up the taps.
    ai->followTarget = wanted;
    wanted->transform().SetPosition({-2, 0, 0});
    std::vector<float> gaps = TapIntervals(30);
    ASSERT_GT(gaps.size(), 10u);
    EXPECT_GT(Mean(gaps), 0.55f);
}

TEST_F(EnemyAITaps, PowerUpsCloseByAreChasedBySkillAndGivenUp) {
    wanted->transform().SetPosition({3, 0, 0});
    auto chasedShare = [&](int smart) {
        ai->smart = smart;
        int chased = 0;
        for (int i = 0; i < 200; ++i) {
            // Cleared before each try, because a chase under way makes PowerUpSpawned ignore the
            // new object.
            ai->followTarget = nullptr;
            ai->PowerUpSpawned(wanted);
            chased += ai->followTarget ? 1 : 0;
        }
        return chased / 200.0f;
    };
    // With 200 tries at a chance of 0.2 the share has a standard deviation of about 0.03, so 0.1
    // leaves room for chance yet still tells the skills apart.
    EXPECT_NEAR(chasedShare(1), 0.2f, 0.1f);
    EXPECT_NEAR(chasedShare(4), 0.8f, 0.1f);

    // Too far, or already chasing something: ignored.
    ai->smart = 4;
    ai->followTarget = nullptr;
    wanted->transform().SetPosition({7.5f, 0, 0});
    // At this skill about four in five spawns in range are chased, so twenty refusals in a row can
    // only come from the distance.
    for (int i = 0; i < 20; ++i) ai->PowerUpSpawned(wanted);
    EXPECT_FALSE(ai->followTarget);
    engine::SceneObject* other = engine().CreateObject("Other", gm->activeLevelWorld.get());
    // Back in range, so that the chase already under way is the reason for refusing.
    wanted->transform().SetPosition({2, 0, 0});
    ai->followTarget = other;
    ai->PowerUpSpawned(wanted);
    EXPECT_EQ(ai->followTarget.get(), other);
}

TEST_F(EnemyAITaps, AChaseIsGivenUpAfterFourToFiveSeconds) {
    ai->smart = 4;
    wanted->transform().SetPosition({2, 0, 0});
    while (!ai->followTarget) ai->PowerUpSpawned(wanted);
    float held = 0;
    // The 6 s cap ends the loop if the chase is never dropped; the upper bound below then fails
    // instead of the test hanging.
    while (ai->followTarget && held < 6) {
        fighter->currentAmmo = 1000;
        Frames(1);
        held += FRAME;
    }
    // Time is counted in whole frames, so both bounds allow for frame rounding.
    EXPECT_GE(held, 4 - FRAME);
    EXPECT_LE(held, 5 + 2 * FRAME);
}

}  // namespace
