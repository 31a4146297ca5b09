// Enemies of a built level: who spawns where, who guards which fail zone, and how their deaths switch
// the zones off one after another and open the way to the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/physics/body.h"
#include "engine/render/world_text.h"
#include "engine/sdk/sdk.h"
#include "engine/store/preferences.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "game/play/level_manager.h"
#include "game/play/level_settings.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/pointer_arrow.h"
#include "game/ui/pointer_panel.h"
#include "play_fixture.h"

namespace {

using game::Enemy;
using game::GameplayManager;

constexpr float FRAME = 1.0f / 60;
const engine::Color RED{1, 0, 0, 1};
const engine::Color GREEN{0, 1, 0, 1};

class EnemyProgression : public test::PlayFixture {
protected:
    EnemyProgression() { UseFixtureLevels(); }

    GameplayManager* StartAt(int level) {
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, level);
        Make<game::AnimationManager>("AnimationManager");
        Make<game::LevelManager>("LevelManager");
        gm_ = Make<GameplayManager>("GameplayManager");
        engine::Instantiate(gm_->Prefab("PointerArrowPanel"));
        engine().Run(2, FRAME);
        return gm_;
    }
    Enemy* EnemyAt(float y) {
        for (const auto& e : gm_->activeEnemies) {
            if (e && std::abs(e->transform().position().y - y) < 0.5f) return e.get();
        }
        return nullptr;
    }
    // Arrow colours in the order they were made.
    std::vector<engine::Color> Arrows() {
        std::vector<engine::Color> out;
        for (const auto& a : game::PointerPanel::control->pointerArrows) {
            if (a && a->bgImage) out.push_back(a->bgImage->color);
        }
        return out;
    }
    static std::vector<std::string> Names(const std::vector<engine::Ref<Enemy>>& list) {
        std::vector<std::string> out;
        for (const auto& e : list)
            out.push_back(e ? std::to_string(static_cast<int>(e->transform().position().y)) : "-");
        return out;
    }

    GameplayManager* gm_ = nullptr;
};

TEST_F(EnemyProgression, FirstLevelEnemiesAreTheFirstTemplateLabelledAndHarmless) {
    GameplayManager* gm = StartAt(1);
    ASSERT_EQ(gm->activeEnemies.size(), 3u);
    for (const auto& enemy : gm->activeEnemies) {
        EXPECT_EQ(enemy->object().name(), "Enemy-1-1");
        EXPECT_EQ(enemy->object().parent(), gm->activeLevelWorld.get());
        ASSERT_TRUE(enemy->enemyText);
        auto* text = enemy->enemyText->GetComponentInChildren<engine::WorldText>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "SHOOT THE ENEMY!");
        EXPECT_FALSE(enemy->canMove);
        EXPECT_FALSE(enemy->canAttack);
        // Each asked for its bar, red, and keeps it hidden.
        ASSERT_TRUE(enemy->hpBar);
        EXPECT_FALSE(enemy->hpBar->object().activeSelf());
    }
    EXPECT_FALSE(gm->activeBoss);
}

TEST_F(EnemyProgression, FailZonesSwitchOffAsTheirGuardsDie) {
    GameplayManager* gm = StartAt(1);
    ASSERT_EQ(gm->failZones.size(), 2u);
    engine::SceneObject* zoneA = gm->failZones[0].get();
    engine::SceneObject* zoneB = gm->failZones[1].get();
    engine::SceneObject* win = gm->oldLevelSettings->winZone.get();
    Enemy* one = EnemyAt(-7.8f);
    Enemy* two = EnemyAt(-15.8f);
    Enemy* three = EnemyAt(-29.8f);
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(Names(gm->enemiesToKillBeforeFail), (std::vector<std::string>{"-7", "-15"}));

    // The start marks the guards of the first zone.
    gm->StartGame();
    EXPECT_EQ(Arrows(), (std::vector<engine::Color>{RED, RED}));

    struct Step {
        Enemy* dies;
        bool aActive, bActive, winActive;
        std::size_t zonesLeft;
        std::vector<std::string> guards;
        std::vector<engine::Color> arrows;
    };
    const Step steps[] = {
        {one, true, false, false, 2, {"-15"}, {RED, RED}},
        {two, false, true, false, 1, {"-29"}, {RED, RED, RED}},
        // The hand-made level's win zone opens without an arrow.
        {three, false, false, true, 0, {}, {RED, RED, RED}},
    };
    for (const Step& step : steps) {
        step.dies->Die();
        EXPECT_EQ(zoneA->activeSelf(), step.aActive);
        EXPECT_EQ(zoneB->activeSelf(), step.bActive);
        EXPECT_EQ(win->activeSelf(), step.winActive);
        EXPECT_EQ(gm->failZones.size(), step.zonesLeft);
        EXPECT_EQ(Names(gm->enemiesToKillBeforeFail), step.guards);
        EXPECT_EQ(Arrows(), step.arrows);
    }
    EXPECT_TRUE(gm->activeEnemies.empty());
}

TEST_F(EnemyProgression, AZoneWithoutGuardsOpensTheWayAtOnceAndOnlyOnce) {
    // Level 5: an enemy above the first zone, the boss below both.
    GameplayManager* gm = StartAt(5);
    ASSERT_EQ(gm->activeEnemies.size(), 2u);
    ASSERT_TRUE(gm->activeBoss);
    EXPECT_TRUE(gm->activeBoss->isBoss);
    EXPECT_EQ(gm->activeBoss->object().name(), "Boss1");
    EXPECT_TRUE(gm->activeBoss->hpBar->object().activeSelf());  // a boss shows its bar from the start
    EXPECT_EQ(gm->activeBoss->canAttack, true);                 // bosses shoot from level 5
    engine::SceneObject* zone0 = gm->failZones[0].get();
    engine::SceneObject* zone1 = gm->failZones[1].get();
    engine::SceneObject* win = gm->newLevelSettings->winZoneObject.get();
    gm->StartGame();
    ASSERT_EQ(Arrows().size(), 1u);

    // The next zone has no living enemy above it: the finish opens (green arrow), that zone stays off.
    EnemyAt(-7.8f)->Die();
    EXPECT_FALSE(zone0->activeSelf());
    EXPECT_FALSE(zone1->activeSelf());
    EXPECT_TRUE(win->activeSelf());
    EXPECT_EQ(Arrows(), (std::vector<engine::Color>{RED, GREEN}));
    ASSERT_EQ(gm->failZones.size(), 1u);

    // The next death takes that zone away; the open finish gets no second arrow.
    gm->activeBoss->Die();
    EXPECT_TRUE(gm->failZones.empty());
    EXPECT_TRUE(win->activeSelf());
    EXPECT_EQ(Arrows(), (std::vector<engine::Color>{RED, GREEN}));
}

TEST_F(EnemyProgression, AKillAfterALevelEndAdMayShowOneThatHoldsThePlayer) {
    game::RemoteConfigsLoader::balance5Config.showFsOnEnemyDeath = true;
    engine::AdSettings sdkAds;
    sdkAds.interstitialGamesBeforeFirst = 0;
    game::TamrelKit::Service().SetAdSettings(sdkAds);
    GameplayManager* gm = StartAt(5);
    auto* ads = Make<game::BestAdManager>("BestAdManager");
    gm->StartGame();
    engine::Body& body = *gm->player.rigidBody;
    auto adsAsked = [] {
        int n = 0;
        for (const auto& e : game::TamrelKit::Service().analytics().recorded())
            n += e.name == "Interstitial_Watched_Enemy_Death" ? 1 : 0;
        return n;
    };
    auto play = [&] {  // as after the first tap
        body.SetConstraints(engine::Freeze::None);
        gm->player.movement->isPerformedFirstShot = true;
    };

    // No level-end interstitial yet: a kill asks for none.
    play();
    EnemyAt(-7.8f)->Die();
    engine().Run(40, FRAME);
    EXPECT_EQ(adsAsked(), 0);
    EXPECT_EQ(body.constraints, engine::Freeze::None);

    // After one, a kill asks; when it shows, the player hangs in place until the next tap.
    ads->isFirstFSAfterLevelShown = true;
    gm->activeBoss->Die();
    EXPECT_EQ(adsAsked(), 1);
    engine().Run(40, FRAME);
    EXPECT_TRUE(engine::HasAny(body.constraints, engine::Freeze::PositionY));
    EXPECT_FALSE(gm->player.movement->isPerformedFirstShot);
}

TEST_F(EnemyProgression, FewerEnemiesThinsOutALoneEnemyWithItsPlatform) {
    game::RemoteConfigsLoader::balance2Config.isLessEnemyActive = true;
    GameplayManager* gm = StartAt(1);
    // Three enemies: one may go, the last lone one, and the platform under it.
    ASSERT_EQ(gm->activeEnemies.size(), 2u);
    EXPECT_EQ(EnemyAt(-29.8f), nullptr);
    EXPECT_FALSE(gm->activeLevelWorld->FindDescendant("Platform3")->activeSelf());
    EXPECT_TRUE(gm->activeLevelWorld->FindDescendant("Platform2")->activeSelf());
    // Its removal was bookkeeping only: the guards and zones of the level stand.
    EXPECT_EQ(gm->enemiesToKillBeforeFail.size(), 2u);
    EXPECT_EQ(gm->failZones.size(), 2u);
    EXPECT_FALSE(gm->oldLevelSettings->winZone->activeSelf());
    gm->StartGame();
    EXPECT_EQ(Arrows().size(), 2u);
}

TEST_F(EnemyProgression, FewerEnemiesSparesEnemiesThatStandTogether) {
    game::RemoteConfigsLoader::balance2Config.isLessEnemyActive = true;
    // Level 3: a lone enemy at the top, the last two side by side near the bottom. The walk starts
    // from the last, but those two keep each other company; the lone one goes.
    GameplayManager* gm = StartAt(3);
    ASSERT_EQ(gm->activeEnemies.size(), 2u);
    EXPECT_EQ(EnemyAt(-7.8f), nullptr);
    EXPECT_NE(EnemyAt(-27.8f), nullptr);
    EXPECT_NE(EnemyAt(-29.8f), nullptr);
    EXPECT_FALSE(gm->activeLevelWorld->FindDescendant("Platform1")->activeSelf());
    EXPECT_TRUE(gm->activeLevelWorld->FindDescendant("Platform3")->activeSelf());
}

TEST_F(EnemyProgression, WithoutBossesTheBossBecomesAChest) {
    game::RemoteConfigsLoader::balance6Config.isThereBoss = false;
    GameplayManager* gm = StartAt(5);
    ASSERT_EQ(gm->activeEnemies.size(), 1u);
    EXPECT_FALSE(gm->activeEnemies[0]->isBoss);
    EXPECT_FALSE(gm->activeBoss);
    engine().Run(1, FRAME);
    engine::SceneObject* chest = gm->activeLevelWorld->FindDescendant("TreasureChest");
    ASSERT_NE(chest, nullptr);
    EXPECT_NEAR(chest->transform().position().y, -30, 2.5f);
    EXPECT_EQ(engine().FindByName("Boss1"), nullptr);
}

TEST_F(EnemyProgression, NoEnemiesWhenTheSettingsSaySo) {
    auto settings = std::make_shared<game::GameSettings>();
    settings->UsingEnemies = false;
    engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, 1);
    Make<game::LevelManager>("LevelManager");
    auto* object = engine().CreateObject("GameplayManager");
    object->SetActive(false);
    auto* gm = object->AddComponent<GameplayManager>();
    gm->GameSettings = settings;
    object->SetActive(true);
    engine().Run(2, FRAME);
    EXPECT_TRUE(gm->activeEnemies.empty());
    EXPECT_TRUE(gm->enemiesToKillBeforeFail.empty());
    EXPECT_EQ(gm->failZones.size(), 2u);
}

}  // namespace
