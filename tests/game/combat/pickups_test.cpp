// Pickups and small world components: the coin magnet's homing flight, upgrade and weapon pickups,
// direction arrows, the child randomiser and the coin animation, on the real templates.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/collectible_upgrade.h"
#include "game/combat/collectible_weapon.h"
#include "game/combat/direction_arrow_controller.h"
#include "game/core/player_preferences.h"
#include "game/ui/hp_bar_controller.h"
#include "props_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class PickupsTest : public test::PropsFixture {};

// ---------------------------------------------------------------- coin magnet

TEST_F(PickupsTest, ACoinInTheMagnetFliesHomeOnceAndCountsAsALargeCoin) {
    // The loss of its tag shows that the magnet has taken the coin. From then on the flight is
    // timed in frames while its goal moves, so a flight at fixed speed or to a fixed point would
    // miss the time or the player.
    game::CharMovement& fighter = Player({0, 0, 0});
    SceneObject* coin = Place("Prefabs/Entities/Money", {0.8f, 0.3f, 0});
    engine::Ref<SceneObject> alive(coin);
    ASSERT_TRUE(engine().RunUntil([&] { return coin->CompareTag("Untagged"); }, 10, FRAME));
    EXPECT_TRUE(coin->GetComponent<engine::Collider>()->isTrigger);
    // On its way it stops no shot.
    EXPECT_EQ(coin->layer(), engine::Layers::NameToLayer("Ignore Raycast"));

    // The player moves away during the flight: the coin follows and still arrives in time.
    fighter.transform().SetPosition({-1.5f, 1, 0});
    int frames = 0;
    // The limit of 120 frames ends the loop if the coin does not arrive; the upper time bound then
    // fails instead of the test hanging.
    while (alive && frames < 120) {
        Frames(1);
        ++frames;
    }
    const float seconds = static_cast<float>(frames) * FRAME;
    // The flight lasts 0.65 seconds, give or take 0.1. One frame of slack below and two above
    // allow for counting in whole frames.
    EXPECT_GE(seconds, 0.65f - 0.1f - FRAME);
    EXPECT_LE(seconds, 0.65f + 0.1f + 2 * FRAME);
    // A large coin is worth 100, in the level's count and in the saved purse alike. Taking it
    // twice during the flight would show as 200.
    EXPECT_EQ(gm->activeLevelCollectedCoins, 100);
    EXPECT_EQ(game::PlayerPreferences::Instance().GetCoins(), 100);
}

TEST_F(PickupsTest, AnAbsorbedCoinsFlightStartsWhereTheSimulationHasIt) {
    // A small coin is drawn between two physics steps; what the magnet does with it must not depend on
    // that picture, or the frame rate would change where coins go.
    game::CharMovement& fighter = Player({0, 0, 0});
    // The coin starts away from the fighter, so that it is this test and not the magnet's own
    // reach that begins the flight.
    SceneObject* coin = Place("Prefabs/Collectible/new/CoinSmall", {3, 2, 0});
    auto* body = coin->GetComponent<engine::Body>();
    ASSERT_TRUE(body && body->interpolate);
    body->SetVelocity({0, 4, 0});
    // Steps of 0.7 frames do not line up with the physics steps, so the drawn position ends up
    // between two of them and behind the body.
    for (int i = 0; i < 9; ++i) engine().Step(FRAME * 0.7f);
    const Vec3 simulated = body->position();
    // A precondition: if picture and body agreed here, the last check would pass whichever of the
    // two the flight started from.
    ASSERT_GT(glm::distance(coin->transform().position(), simulated), 0.01f) << "the picture lags";
    fighter.coinMagnet->AbsorbCoin(coin, true);
    // The step is tiny, so the flight adds almost nothing, and the coin's position still shows
    // where it began.
    engine().Step(1e-5f);  // the flight has only just begun
    EXPECT_LT(glm::distance(coin->transform().position(), simulated), 1e-3f);
}

TEST_F(PickupsTest, AFlightWhosePlayerWasReplacedGoesToTheNewOneOrEndsAtOnce) {
    game::CharMovement& first = Player({0, 0, 0});
    SceneObject* coin = Place("Prefabs/Entities/Money", {0.5f, 0, 0});
    engine::Ref<SceneObject> alive(coin);
    ASSERT_TRUE(engine().RunUntil([&] { return coin->CompareTag("Untagged"); }, 10, FRAME));
    // A revive: the fighter and its magnet go, a new one comes elsewhere.
    engine().Destroy(&first.object());
    // The magnet is an object of its own and is destroyed separately, which leaves the running
    // flight without the one that started it.
    engine().Destroy(&first.coinMagnet->object());
    Frames(1);
    game::CharMovement& second = Player({-3, 2, 0});
    Vec3 last = coin->transform().position();
    ASSERT_TRUE(engine().RunUntil(
        [&] {
            // The position is noted on each frame while the coin exists, because it cannot be read
            // after the coin is gone. The last one noted must lie within 0.2 of the new fighter.
            if (alive) last = alive->transform().position();
            return !alive;
        },
        60, FRAME));
    EXPECT_LT(glm::distance(last, second.transform().position()), 0.2f);
    EXPECT_EQ(gm->activeLevelCollectedCoins, 100);

    // No player at all: the flight ends where the coin is.
    SceneObject* other = Place("Prefabs/Entities/Money", {-3, 2.4f, 0});
    engine::Ref<SceneObject> otherAlive(other);
    ASSERT_TRUE(engine().RunUntil([&] { return other->CompareTag("Untagged"); }, 10, FRAME));
    // Only the fighter is destroyed this time. The flight must then end within two frames and
    // still pay out, which brings the count to 200.
    engine().Destroy(&second.object());
    Frames(2);
    EXPECT_FALSE(otherAlive);
    EXPECT_EQ(gm->activeLevelCollectedCoins, 200);
}

// ---------------------------------------------------------------- upgrade pickups

TEST_F(PickupsTest, AnUpgradePickupRaisesItsSavedLevelUpToTheCap) {
    // The four numbers are the levels of damage, ammo, reload and hit points, in that order. The
    // ammo row starts at its cap of 50 and must stay there, while reload goes from 29 to 30.
    struct Case {
        const char* name;
        game::UpgradeType type;
        game::SaveUpgradeStatus before;
        game::SaveUpgradeStatus after;
    };
    const Case cases[] = {
        {"Damage", game::UpgradeType::Damage, {1, 1, 1, 1}, {2, 1, 1, 1}},
        {"MaxAmmo", game::UpgradeType::MaxAmmo, {1, 50, 1, 1}, {1, 50, 1, 1}},
        {"Reload", game::UpgradeType::Reload, {1, 1, 29, 1}, {1, 1, 30, 1}},
        {"HP", game::UpgradeType::HP, {1, 1, 1, 3}, {1, 1, 1, 4}},
    };
    // The fighter waits at y = -6, far below the pickups at y = 2, so that each is collected by
    // the direct call and not by touch.
    game::CharMovement& fighter = Player({0, -6, 0});
    game::Weapon& weapon = GiveGun(fighter);
    auto* bar =
        engine().CreateObject("Bar", gm->activeLevelWorld.get())->AddComponent<game::HPBarController>();
    bar->SetUpHpBar(300, {0, 1, 0, 1}, 0, false, "", false);
    fighter.playerHp = bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved levels outlast a case, so every row writes its own starting point first.
        game::PlayerPreferences::Instance().SaveUpgradeStatus(c.before);
        SceneObject* pickup =
            Place((std::string("Prefabs/Entities/CollectibleUpgrades/CollectibleUpgrade") + c.name).c_str(),
                  {0, 2, 0});
        engine::Ref<SceneObject> alive(pickup);
        Frames(1);
        pickup->GetComponent<game::CollectibleUpgrade>()->Collected();
        // The tag goes at once, although the pickup is still there and shrinking.
        EXPECT_TRUE(pickup->CompareTag("Untagged"));
        EXPECT_EQ(game::PlayerPreferences::Instance().GetSavedUpgradeStatus(), c.after);
        // The weapon follows the new levels at once; the hit points wait for the next level.
        EXPECT_EQ(weapon.gunSettings.damageLevel, c.after.damageLevel);
        EXPECT_EQ(weapon.gunSettings.reloadLevel, c.after.reloadLevel);
        // The row that raises the hit point level runs through these checks too, so a bar that
        // followed the upgrade at once would fail there.
        EXPECT_EQ(bar->maxHp, 300);
        EXPECT_EQ(bar->currentHp, 300);
        // At the cap too: the text over the player, then the pickup shrinks away.
        bool shown = false;
        // Texts of earlier rows may still be in the world, so any one with this row's name is
        // enough.
        for (SceneObject* text : InWorld("FloatingText")) {
            auto* label = text->GetComponentInChildren<engine::WorldText>();
            shown = shown || label->text == std::string(c.name) + " UPGRADED!";
        }
        EXPECT_TRUE(shown);
        RealSeconds(0.3f);
        EXPECT_FALSE(alive);
    }
}

// The upgrade at y = 3 and the weapon at y = 6 lie on one vertical line, so a single upward flight
// passes through the first and then the second.
TEST_F(PickupsTest, PickupsAreCollectedByFlyingThroughThem) {
    game::CharMovement& fighter = Player({0, 0, 0});
    GiveGun(fighter);
    fighter.isActive = true;
    // An empty status stands for level 1 throughout, which is why one damage pickup makes the
    // level 2 at the end.
    game::PlayerPreferences::Instance().SaveUpgradeStatus({});

    // An upgrade pickup in the player's own colour: the gem, its outline and its icon.
    SceneObject* upgrade = Place("Prefabs/Entities/CollectibleUpgrades/CollectibleUpgradeDamage", {0, 3, 0});
    Frames(1);
    auto* component = upgrade->GetComponent<game::CollectibleUpgrade>();
    const engine::Color color = component->color;
    EXPECT_EQ(upgrade->GetComponent<engine::MeshRenderer>()->material().GetColor("_BaseColor"), color);
    EXPECT_EQ(upgrade->GetComponent<engine::MeshRenderer>()->material().GetColor("_OutlineColor"), color);
    ASSERT_FALSE(component->icons.empty());
    EXPECT_EQ(component->icons[0]->sprite, component->iconSprite);
    EXPECT_EQ(component->icons[0]->color, color);

    // A weapon pickup shows only the model: no weapon, body or collider of its own.
    SceneObject* pickup = Place("Prefabs/Entities/CollectibleWeapons/Shotgun", {0, 6, 0});
    engine::Ref<SceneObject> pickupAlive(pickup);
    Frames(2);
    ASSERT_EQ(pickup->childCount() > 0, true);
    int models = 0;
    for (engine::Transform* t : pickup->transform().children()) {
        SceneObject& child = t->object();
        if (child.GetComponentInChildren<engine::MeshRenderer>() && child.name() == "Shotgun") {
            ++models;
            // The argument includes inactive components, so a weapon, body or collider that was
            // merely switched off would be found as well.
            EXPECT_FALSE(child.GetComponentInChildren<game::Weapon>(true));
            EXPECT_FALSE(child.GetComponentInChildren<engine::Body>(true));
            EXPECT_FALSE(child.GetComponentInChildren<engine::Collider>(true));
        }
    }
    // Without this count the checks in the loop would pass unnoticed if no child matched.
    EXPECT_EQ(models, 1);

    // Up through both.
    fighter.rigidBody->SetVelocity({0, 12, 0});
    ASSERT_TRUE(engine().RunUntil([&] { return !pickupAlive; }, 120, FRAME));
    EXPECT_EQ(game::PlayerPreferences::Instance().GetSavedUpgradeStatus().damageLevel, 2);
    ASSERT_TRUE(fighter.weapon);
    EXPECT_EQ(fighter.weapon->weaponType, game::WeaponType::Shotgun);
}

// ---------------------------------------------------------------- small world components

TEST_F(PickupsTest, ArrowsThatPointUpHideAndChildrenVaryWithinBounds) {
    for (const bool up : {false, true}) {
        SceneObject* arrow = Place("Prefabs/Props/DirectionArrow", {0, 0, -0.9f});
        // The flag is set before the first frame, since that is when the arrow decides whether to
        // hide.
        arrow->GetComponent<game::DirectionArrowController>()->isLevelsGoUpArrow = up;
        Frames(1);
        EXPECT_EQ(arrow->activeSelf(), !up);
    }

    auto tmpl = engine().Get<engine::Assets>().LoadTemplate("Prefabs/Props/RockCluster");
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // A fixed seed makes each of the 20 variations repeatable, so a failure comes back on the
        // next run.
        engine::Random::Seed(seed);
        SceneObject* rocks = Place("Prefabs/Props/RockCluster", {0, 0, 0});
        Frames(1);
        // Children are matched to the template by index below, so the numbers have to agree before
        // the loop starts.
        ASSERT_EQ(rocks->childCount(), static_cast<int>(tmpl->root().children.size()));
        for (std::size_t i = 0; i < tmpl->root().children.size(); ++i) {
            const auto& authored = tmpl->root().children[i].props;
            SceneObject* rock = rocks->GetChild(static_cast<int>(i));
            const float factor = rock->transform().localScale().x / authored.scale->x;
            EXPECT_GE(factor, 1 - 1e-5f);
            EXPECT_LE(factor, 1.1f + 1e-5f);
            // At most 5 degrees about each axis: well within 9 degrees of the placed turn.
            const float dot = std::fabs(glm::dot(rock->transform().localRotation(), *authored.rotation));
            // For two unit quaternions the dot product is the cosine of half the angle between
            // them, hence 9 / 2. Five degrees about each of three axes make about 5 * sqrt(3) =
            // 8.7 at most. The absolute value is needed because q and -q are the same rotation.
            EXPECT_GT(dot, std::cos(engine::kDegToRad * 9 / 2));
            const engine::Color c =
                rock->GetComponent<engine::MeshRenderer>()->material().GetColor("_BaseColor");
            const engine::Color placed(0x5B / 255.0f, 0x6B / 255.0f, 0x7A / 255.0f, 1);
            EXPECT_LE(std::fabs(c.r - placed.r), 0.1f + 1e-4f);
            EXPECT_LE(std::fabs(c.b - placed.b), 0.1f + 1e-4f);
        }
        ClearWorld();
    }
}

// Each coin is read one frame after it was placed, so without a random start all phases would be
// equal and the spread 0. Only the fraction of the normalized time counts, since its whole part is
// the number of finished turns.
TEST_F(PickupsTest, CoinsTurnOutOfStep) {
    std::vector<float> phases;
    for (int i = 0; i < 6; ++i) {
        SceneObject* coin = Place("Prefabs/Entities/Money", {static_cast<float>(i) * 2, 10, 0});
        Frames(1);
        auto* animator = coin->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentStateName(), "CoinAnimation");
        phases.push_back(std::fmod(animator->normalizedTime(), 1.0f));
    }
    std::sort(phases.begin(), phases.end());
    EXPECT_GT(phases.back() - phases.front(), 0.2f);
}

}  // namespace
