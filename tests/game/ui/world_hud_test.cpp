// The in-world HUD on its real templates: hit-point bars (fills on real time), the pill row, pointer
// arrows at the screen edge, name tags and the opponent name list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/enemy.h"
#include "game/core/boot.h"
#include "game/core/pelko_extensions.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/in_front_of_level.h"
#include "game/ui/name_controller.h"
#include "game/ui/name_generator.h"
#include "game/ui/pill_hp_bar_controller.h"
#include "game/ui/pointer_arrow.h"
#include "game/ui/pointer_panel.h"

namespace {

using engine::Vec3;

// Compared channel by channel within 1e-4, so a colour reached by interpolation need not match bit
// for bit, and a failure names the channel that is off.
void ExpectNear(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

// Each test gets its own fixture object and so its own engine, but the game's statics outlive
// both. They are therefore reset on the way in and on the way out.
class WorldHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        game::ResetGameStatics();
        game::NameGenerator::ResetInstance();
        // The template paths given to Make are relative to this root, so it has to be set before
        // the first one is loaded.
        engine.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
    }
    // Runs before the fixture's members are destroyed, so the statics are reset while the engine
    // still exists.
    void TearDown() override {
        game::ResetGameStatics();
        engine::Log::SetQuiet(false);
    }

    // The component is looked up on the instance's root object and returned unchecked, so T must
    // sit on the template's root.
    template <class T>
    T* Make(const char* path, engine::SceneObject* parent = nullptr) {
        return engine::Instantiate(engine::Assets::Get().LoadTemplate(path), parent)->GetComponent<T>();
    }
    // A plain red bar with neither boss title nor flag. It relies on SetUpHpBar returning the bar
    // itself, which the first test checks.
    game::HPBarController* Bar(int hp) {
        return Make<game::HPBarController>("Mats-Shader/NewHpBar/HealthBar")
            ->SetUpHpBar(hp, {1, 0, 0, 1}, 2.25f, false, "", false);
    }
    // Real time only: the game is paused, the HUD is not.
    void RunReal(float seconds) {
        // The time scale stays at 0 after the call. A test that needs scaled time afterwards has
        // to set it back; the pill test steps the engine with Run instead.
        engine.SetTimeScale(0);
        // Small steps let delayed and chained animations pass through their stages: 0.12 seconds
        // is about twelve steps, give or take one for float rounding.
        for (float t = 0; t < seconds; t += 0.01f) engine.Step(0.01f);
    }

    // The member may share the namespace's name because a name before :: is looked up only among
    // namespaces, types and templates. So engine::Assets still means the namespace inside the
    // tests.
    engine::Engine engine;
};

TEST_F(WorldHudTest, BarSetUpShadesTheColourAndShowsTheBossTitle) {
    auto* bar = Make<game::HPBarController>("Mats-Shader/NewHpBar/HealthBar");
    const engine::Color c{0.2f, 0.8f, 0.4f, 1};
    EXPECT_EQ(bar->SetUpHpBar(400, c, 2.25f, true, "LEVEL 5 BOSS", false), bar);
    EXPECT_EQ(bar->currentHp, 400);
    EXPECT_EQ(bar->maxHp, 400);
    EXPECT_FLOAT_EQ(bar->posOffset, 2.25f);
    EXPECT_EQ(bar->hpText->text, "400");
    EXPECT_EQ(bar->hpBarActual->color, c);
    EXPECT_EQ(bar->hpBarHitEffect->color, engine::Color::White());
    // The expected shades come from Darker itself, so these checks pin the factors 0.86 and 0.72
    // and not Darker's own arithmetic. Green stands for the whole colour here.
    const engine::Color stroke = game::PelkoExtensions::Darker(c, 0.86f);
    const engine::Color shadow = game::PelkoExtensions::Darker(c, 0.72f);
    EXPECT_FLOAT_EQ(bar->hpBarBehindStroke->color.g, stroke.g);
    EXPECT_FLOAT_EQ(bar->hpBarBehindShadow->color.g, shadow.g);
    // The text outline is kept at 8 bits a channel: 0.8 x 0.02 = 0.016 -> 4/255.
    EXPECT_FLOAT_EQ(bar->hpText->outlineColor.g, 4.0f / 255.0f);
    EXPECT_FLOAT_EQ(bar->hpText->outlineColor.a, 1);
    EXPECT_EQ(bar->textName->text, "LEVEL 5 BOSS");
    EXPECT_TRUE(bar->bossDesign->activeSelf());
    EXPECT_FALSE(bar->nameController->object().activeSelf()) << "no flag asked for";

    auto* plain = Bar(100);
    EXPECT_FALSE(plain->bossDesign->activeSelf());
}

TEST_F(WorldHudTest, HitsAndHealsRunTheFillsOnRealTime) {
    // One bar per row: the damage is applied first, then the heal if there is one, and the last
    // four fields are the state expected afterwards.
    struct Case {
        int maxHp;
        int damage;  // applied first (0: none)
        float heal;  // percent, applied after (0: none)
        int hp;      // then
        std::string text;
        float fill;
        bool empty;
    };
    // Hit points may go below zero (250 - 300 = -50) while the text and the fill stop at 0. A heal
    // is a percentage of the maximum, not of what is left: 500 - 400 = 100, plus 10% of 500, gives
    // 150 and a fill of 150 / 500 = 0.3.
    const Case cases[] = {
        {250, 300, 0, -50, "0", 0, true},
        {250, 250, 0, 0, "0", 0, true},
        {250, 100, 0, 150, "150", 0.6f, false},
        {500, 100, 50, 500, "500", 1, false},  // 400 + 250 stops at the maximum
        {500, 400, 10, 150, "150", 0.3f, false},
        {300, 200, 33.4f, 200, "200", 200.0f / 300, false},  // trunc(100.2) = 100
    };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: 250 hit points and 300 damage
        // read as 250300.
        SCOPED_TRACE(c.maxHp * 1000 + c.damage);
        auto* bar = Bar(c.maxHp);
        const bool empty = bar->GetHit(c.damage);
        if (c.heal > 0) {
            // The hit's animations finish before the heal starts, so the fills checked below are
            // the heal's own result.
            RunReal(1);
            bar->OnHeal(c.heal);
        } else {
            // GetHit reports whether the bar is used up, and exactly 0 counts as such. Rows with a
            // heal skip this check.
            EXPECT_EQ(empty, c.empty);
        }
        EXPECT_EQ(bar->currentHp, c.hp);
        EXPECT_EQ(bar->hpText->text, c.text);
        // The coloured fill must have arrived after 0.12 seconds. The white one is given another
        // second because it starts later.
        RunReal(0.12f);
        EXPECT_NEAR(bar->hpBarActual->fillAmount, c.fill, 1e-4f);
        RunReal(1);
        EXPECT_NEAR(bar->hpBarHitEffect->fillAmount, c.fill, 1e-4f);
    }

    // The white fill lags: it starts after a quarter second.
    auto* bar = Bar(200);
    bar->GetHit(100);
    RunReal(0.2f);
    EXPECT_NEAR(bar->hpBarActual->fillAmount, 0.5f, 1e-4f);
    // At 0.2 seconds the white fill has not moved from 1, while the coloured one already stands at
    // 100 / 200 = 0.5.
    EXPECT_FLOAT_EQ(bar->hpBarHitEffect->fillAmount, 1);
}

TEST_F(WorldHudTest, NewMaximumKeepsTheFillsAndHealsOnlyWhenAsked) {
    auto* bar = Bar(200);
    bar->GetHit(50);
    RunReal(1);
    // Raising the maximum without a heal leaves the 150 hit points alone, so a bar at 150 of 300
    // is not full.
    bar->UpdateMaxHp(300, false);
    EXPECT_EQ(bar->maxHp, 300);
    EXPECT_EQ(bar->currentHp, 150);
    EXPECT_FALSE(bar->IsFullHp());
    bar->UpdateMaxHp(300, true);
    EXPECT_EQ(bar->currentHp, 300);
    EXPECT_EQ(bar->hpText->text, "300");
    EXPECT_TRUE(bar->IsFullHp());
    RunReal(0.5f);
    // The fill is still 150 / 200 = 0.75 from the hit, although the bar now counts 300 of 300.
    // UpdateMaxHp changes the numbers and the text but does not move this fill.
    EXPECT_NEAR(bar->hpBarActual->fillAmount, 0.75f, 1e-4f);
}

TEST_F(WorldHudTest, WarningSignBlinksAndFadesOutOnRealTime) {
    auto* bar = Bar(100);
    auto* sprite = bar->warningSign->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(bar->warningSign->activeSelf());
    bar->WarningSign();
    EXPECT_TRUE(bar->warningSign->activeSelf());
    // Inside the first lit leg: the sign has to be nearly opaque by now.
    RunReal(0.2f);
    EXPECT_GT(sprite->color.a, 0.8f);
    // Brings the total to 0.85 seconds, by which time all four legs are over.
    RunReal(0.65f);
    EXPECT_NEAR(sprite->color.a, 0, 0.02f) << "four legs: on, off, on, off";
    // A second warning restarts the blink from where the first was left.
    bar->WarningSign();
    // No step lies between the two calls, so the second meets a blink that has just begun. The
    // sign must still end faded out after one blink's time, so the two do not add up.
    bar->WarningSign();
    RunReal(0.9f);
    EXPECT_NEAR(sprite->color.a, 0, 0.02f);
}

TEST_F(WorldHudTest, PillRowSpacingHitsAndHeals) {
    // The more pills in the row, the closer they stand, from 0.075 for one down to 0.03 for eight.
    EXPECT_FLOAT_EQ(game::PillHPBarController::SpacingFor(4), 0.055f);
    EXPECT_FLOAT_EQ(game::PillHPBarController::SpacingFor(1), 0.075f);
    EXPECT_FLOAT_EQ(game::PillHPBarController::SpacingFor(8), 0.03f);

    auto* pills = Make<game::PillHPBarController>("Mats-Shader/HPBarPillsStyle/HealthBarPills");
    pills->object().GetChild(0)->SetActive(false);  // as the level builder leaves it
    pills->AddHp(4);
    // The container holds exactly one child per hit point, in row order. The colour checks below
    // index into it.
    EXPECT_EQ(pills->container->childCount(), 4);
    EXPECT_EQ(pills->maxHp, 4);
    EXPECT_TRUE(pills->IsFullHp());

    // Each hit takes one pill, and the result is true only once none is left.
    EXPECT_FALSE(pills->OnGetHit());
    EXPECT_TRUE(pills->isActive);
    EXPECT_TRUE(pills->object().GetChild(0)->activeSelf()) << "the row shows at the first hit";
    // Thirty steps of 0.02 give the colour change 0.6 seconds to finish.
    engine.Run(30, 0.02f);
    // Pill i is filled while i is below curHp. After the first hit curHp is 3, so index 3 is
    // depleted and index 2 is still filled.
    auto colorOf = [&](int i) {
        return pills->container->GetChild(i)->GetComponent<engine::UIImage>()->color;
    };
    ExpectNear(colorOf(3), pills->depletedColor);
    ExpectNear(colorOf(2), pills->fillColor);

    EXPECT_FALSE(pills->OnGetHit());
    EXPECT_FALSE(pills->OnGetHit());
    EXPECT_TRUE(pills->OnGetHit());
    EXPECT_EQ(pills->curHp, 0);
    // A hit on an empty row still answers true, but curHp stops at 0. The hit-point bar differs
    // here, as its count goes negative.
    EXPECT_TRUE(pills->OnGetHit()) << "nothing left to lose";
    EXPECT_EQ(pills->curHp, 0);

    // With false a heal gives back one pill, the leftmost depleted one; with true it refills the
    // row.
    pills->OnHeal(false);
    EXPECT_EQ(pills->curHp, 1);
    engine.Run(30, 0.02f);
    ExpectNear(colorOf(0), pills->fillColor);
    ExpectNear(colorOf(1), pills->depletedColor);
    pills->OnHeal(true);
    EXPECT_EQ(pills->curHp, 4);
    engine.Run(30, 0.02f);
    ExpectNear(colorOf(3), pills->fillColor);
    pills->OnHeal(false);
    EXPECT_EQ(pills->curHp, 4) << "a full row takes no more";
}

// Adds a main camera and the arrow panel to the HUD fixture. The label tests further down use it
// under another name because they need the same camera.
class PointerArrowTest : public WorldHudTest {
protected:
    void SetUp() override {
        // Must come first: it resets the statics and sets the asset root, and the panel's template
        // is loaded at the end of this method.
        WorldHudTest::SetUp();
        engine::SceneObject* camObj = engine.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        cam = camObj->AddComponent<engine::Camera>();
        cam->orthographic = true;
        // Half the view's height, so with the camera at y 0 the view spans -5 to 5. Targets at y
        // 60 or -60 are far outside it.
        cam->orthographicSize = 5;
        // The level camera: on the +z side looking along -z.
        camObj->transform().SetPosition({0, 0, 10});
        // After half a turn about y the camera's right is world -x, so a target meant for the
        // right edge needs a negative x.
        camObj->transform().SetEulerAngles({0, 180, 0});
        panel = Make<game::PointerPanel>("Prefabs/UI/PointerArrow/PointerArrowsPanel");
    }
    engine::SceneObject* Target(Vec3 at) {
        engine::SceneObject* t = engine.CreateObject("Target");
        t->transform().SetPosition(at);
        return t;
    }
    engine::Ref<engine::Camera> cam;
    game::PointerPanel* panel = nullptr;
};

TEST_F(PointerArrowTest, ArrowsHideOnScreenAndClampToTheEdgesOffScreen) {
    ASSERT_EQ(game::PointerPanel::control.get(), panel);
    // Set before any arrow is registered, since an arrow takes over the panel's offset when it is
    // made.
    panel->bannerOffset = 100;
    engine::SceneObject* onScreen = Target({1, 1, 0});
    engine::SceneObject* right = Target({-40, 0, 0});  // world -x shows on the right
    engine::SceneObject* high = Target({0, 60, 0});
    engine::SceneObject* low = Target({3, -60, 0});
    for (engine::SceneObject* t : {onScreen, right, high, low})
        panel->RegisterArrowFor(&t->transform(), {1, 0, 0, 1});
    // Arrows are listed in the order of registration, so indices 0 to 3 below are the on-screen,
    // right, high and low targets.
    ASSERT_EQ(panel->pointerArrows.size(), 4u);
    RunReal(1);

    const int w = panel->pointerArrows[0]->screenSizeX, h = panel->pointerArrows[0]->screenSizeY;
    // The arrows keep 65 pixels from the edges, so a screen narrower than twice that would have no
    // room between its margins.
    ASSERT_GT(w, 130);
    auto at = [&](int i) {
        return panel->pointerArrows[static_cast<std::size_t>(i)]->transform().position();
    };
    EXPECT_FALSE(panel->pointerArrows[0]->isActive);
    // An arrow with nothing to point at is shrunk to nothing and stays in the list; a shown one
    // has a scale of 0.8.
    EXPECT_NEAR(panel->pointerArrows[0]->transform().localScale().x, 0, 1e-4f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(panel->pointerArrows[static_cast<std::size_t>(i)]->isActive);
        EXPECT_NEAR(panel->pointerArrows[static_cast<std::size_t>(i)]->transform().localScale().x, 0.8f,
                    1e-4f);
    }
    EXPECT_NEAR(at(1).x, w - 65.0f, 0.5f);
    EXPECT_NEAR(at(2).y, h - 65.0f, 0.5f);
    // The bottom margin counts from the top of the banner, 100 + 65 = 165, whereas the right and
    // top margins count from the screen's edge.
    EXPECT_NEAR(at(3).y, 100 + 65.0f, 0.5f) << "kept above the banner";
    // The heads turn towards their targets: right is -90 degrees, up 0, down 180.
    auto turn = [&](int i) {
        return panel->pointerArrows[static_cast<std::size_t>(i)]
            ->rotatingArrow->transform()
            .localEulerAngles()
            .z;
    };
    // The remainder by 360 makes equal headings compare equal: a head reported at 270 instead of
    // -90 gives 270 + 90 = 360, and so 0.
    EXPECT_NEAR(std::abs(std::remainder(turn(1) + 90, 360.0f)), 0, 1);
    EXPECT_NEAR(std::abs(std::remainder(turn(2), 360.0f)), 0, 1);
    // This target is 3 units aside and 60 down, about 2.9 degrees off straight down from the
    // middle of the view, hence the wider tolerance.
    EXPECT_NEAR(std::abs(std::remainder(turn(3) - 180, 360.0f)), 0, 6);

    // A target that goes away hides its arrow; the list keeps it until the reset.
    engine.Destroy(right);
    RunReal(0.5f);
    EXPECT_FALSE(panel->pointerArrows[1]->isActive);
    EXPECT_EQ(panel->pointerArrows.size(), 4u);
    panel->ResetPointerArrows();
    EXPECT_TRUE(panel->pointerArrows.empty());
    // The list is empty straight after the reset; the arrow objects are counted only after one
    // more step.
    engine.Step(0.01f);
    EXPECT_EQ(panel->object().childCount(), 0);
}

TEST_F(PointerArrowTest, TargetBehindTheCameraIsBroughtInFrontFirst) {
    // Behind the camera and to the right of the screen: without the push the projection would flip it.
    const Vec3 behind{-3, 0, 20};
    const Vec3 s = game::PointerArrow::ScreenPointFor(*cam, behind);
    EXPECT_GT(s.z, 0);
    // The projection is orthographic, so depth does not change x. The point at z 0 therefore shows
    // where the target behind the camera should appear.
    const Vec3 ahead = cam->WorldToScreenPoint({-3, 0, 0});
    EXPECT_NEAR(s.x, ahead.x, 1) << "still on the target's side";
    EXPECT_GT(s.x, cam->pixelWidth() / 2.0f);
}

TEST_F(PointerArrowTest, HiddenPointersMakeNoArrowAndAMissingTargetNeverShows) {
    // The config is static and would carry over to other tests. It is put back before the first
    // ASSERT, which could leave the test early.
    game::RemoteConfigsLoader::balanceConfig.isEnemyPointersInvisible = true;
    engine::SceneObject* t = Target({-40, 0, 0});
    panel->RegisterArrowFor(&t->transform(), {1, 0, 0, 1});
    EXPECT_TRUE(panel->pointerArrows.empty());
    game::RemoteConfigsLoader::balanceConfig.isEnemyPointersInvisible = false;

    // A null target still gets an arrow of its own, which stays inactive without an owner.
    panel->RegisterArrowFor(nullptr, {0, 1, 0, 1});
    ASSERT_EQ(panel->pointerArrows.size(), 1u);
    RunReal(1);
    EXPECT_FALSE(panel->pointerArrows[0]->isActive);
    EXPECT_FALSE(panel->pointerArrows[0]->ownerObject);

    panel->bannerOffset = 40;
    // Hands the panel's offset on to arrows that already exist. There is no upgrades panel in this
    // test, so the 40 set above is kept.
    panel->UpdateArrowPosOffsetForBanner();
    EXPECT_FLOAT_EQ(panel->pointerArrows[0]->bannerOffset, 40);
}

TEST_F(PointerArrowTest, ArrowsKeepAboveTheUpgradesPanelThatMovesWithTheBanner) {
    auto* ui = engine.CreateObject("GUIManager")->AddComponent<game::GUIManager>();
    ui->upgradesPanel = engine.CreateObject("UpgradesPanel");
    engine::SceneObject* row = engine.CreateObject("UpgradeButtons", ui->upgradesPanel.get());
    // The row's height of 170 is what the panel takes as its offset below, in place of its own
    // value.
    row->transform().SetPosition({360, 170, 0});
    engine::SceneObject* t = Target({0, -60, 0});
    panel->RegisterArrowFor(&t->transform(), {1, 0, 0, 1});

    panel->UpdateArrowPosOffsetForBanner();
    EXPECT_FLOAT_EQ(panel->bannerOffset, 170);
    EXPECT_FLOAT_EQ(panel->pointerArrows[0]->bannerOffset, 170);
    RunReal(1);
    // The arrow for a target below the view rests 65 pixels above the row: 170 + 65 = 235.
    EXPECT_NEAR(panel->pointerArrows[0]->transform().position().y, 170 + 65.0f, 0.5f);

    panel->RegisterArrowFor(&t->transform(), {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(panel->pointerArrows[1]->bannerOffset, 170) << "a later arrow takes the panel's offset";
}

using LabelsInFrontTest = PointerArrowTest;

TEST_F(LabelsInFrontTest, LabelsAndBarsDrawInFrontOfTheWallsAndTheHintStaysInView) {
    // Every world-space label and bar over the level keeps in front of the walls' slab.
    auto& assets = engine::Assets::Get();
    for (const char* path :
         {"Prefabs/Enemy/malzeme/EnemyText", "Mats-Shader/NewHpBar/HealthBar",
          "Mats-Shader/HPBarPillsStyle/HealthBarPills", "Prefabs/Player/PlayerAssets/NameController",
          "Prefabs/UtilPrefabs/FloatingText", "Prefabs/UtilPrefabs/PopUpText"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* o = engine::Instantiate(assets.LoadTemplate(path));
        // The component may sit anywhere in these templates. For the player and the enemy below it
        // must be on the two named objects themselves.
        EXPECT_NE(o->GetComponentInChildren<game::InFrontOfLevel>(), nullptr);
        engine.DestroyImmediate(o);
    }
    for (const char* path : {"Prefabs/Player/Player", "Prefabs/Enemy/AIEnemy"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* o = engine::Instantiate(assets.LoadTemplate(path));
        EXPECT_NE(o->Find("GunStatusText")->GetComponent<game::InFrontOfLevel>(), nullptr);
        EXPECT_NE(o->Find("AmmoDisplay")->GetComponent<game::InFrontOfLevel>(), nullptr);
        engine.DestroyImmediate(o);
    }

    engine::SceneObject* enemy = engine.CreateObject("Enemy");
    enemy->transform().SetPosition({0, -1, 0});
    auto* hint = Make<engine::WorldText>("Prefabs/Enemy/malzeme/EnemyText", enemy);
    hint->SetText("SHOOT THE ENEMY!");
    // It stands well above the enemy's hit-point bar, so neither the bar nor a headshot's pop over the
    // bar covers it.
    const float hintRise = hint->transform().localPosition().y;
    EXPECT_GE(hintRise - game::Enemy::HP_BAR_OFFSET_Y, 1.0f);
    engine::SceneObject* bar =
        &Make<game::HPBarController>("Mats-Shader/NewHpBar/HealthBar", enemy)->object();
    const Vec3 barLocal = bar->transform().localPosition();
    RunReal(0.05f);
    const Vec3 h = hint->transform().position();
    EXPECT_NEAR(h.z, game::InFrontOfLevel::DEFAULT_Z, 1e-4f);
    EXPECT_NEAR(h.x, 0, 1e-4f);
    EXPECT_NEAR(h.y, -1 + hintRise, 1e-4f);
    EXPECT_NEAR(bar->transform().position().z, game::InFrontOfLevel::DEFAULT_Z, 1e-4f);
    EXPECT_NEAR(bar->transform().position().y, -1 + barLocal.y, 1e-4f);

    // By the side of the view the hint slides in; the bar stays over its enemy.
    const float halfView = cam->orthographicSize * cam->aspect();
    const float halfWidth = hint->bounds().extents.x * hint->transform().lossyScale().x;
    // Without a measured width the checks below would test only the 0.15 margin and not that the
    // whole text stays in view.
    ASSERT_GT(halfWidth, 0.5f);
    for (float side : {1.0f, -1.0f}) {
        enemy->transform().SetPosition({side * (halfView + 0.5f), -1, 0});
        RunReal(0.05f);
        // The hint's outer edge stops 0.15 inside the view. Were halfView 8 and halfWidth 2, its
        // centre would sit at 5.85 and its edge at 7.85, while the enemy and its bar stand at 8.5.
        EXPECT_NEAR(hint->transform().position().x, side * (halfView - 0.15f - halfWidth), 1e-3f);
        EXPECT_NEAR(bar->transform().position().x, side * (halfView + 0.5f), 1e-4f);
    }
    enemy->transform().SetPosition({1, -1, 0});
    RunReal(0.05f);
    EXPECT_NEAR(hint->transform().position().x, 1, 1e-4f) << "back over its enemy";
    // Half a width of 3 in half a view of 2 leaves 2 - 0.1 - 3 = -1.1 of room, so no position fits
    // and the view's centre, 0, is the answer.
    EXPECT_FLOAT_EQ(game::InFrontOfLevel::ClampIntoView(9, 3, 0, 2, 0.1f), 0)
        << "wider than the view: centred";
}

TEST_F(WorldHudTest, NameTagPutsTheFlagAtTheTextsLeftEdgeAndSavesThePlayersName) {
    auto* tag = Make<game::NameController>("Prefabs/Player/PlayerAssets/NameController");
    // The second argument marks the player's own name, which is also saved to the preferences. The
    // call with false further down must leave the saved name alone.
    tag->SetName("Commander Long Name", true);
    EXPECT_EQ(tag->charName, "Commander Long Name");
    EXPECT_EQ(tag->textName->text, "Commander Long Name");
    // Read after SetName, because the text's bounds depend on the name.
    const float left = tag->textName->bounds().min().x;
    EXPECT_NEAR(tag->flagIcon->transform().localPosition().x, left - 0.15f, 1e-4f);
    EXPECT_EQ(game::PlayerPreferences::Instance().GetPlayerName(), "Commander Long Name");
    // One of the game's flags stays clear of the name's first letter.
    tag->flagIcon->sprite = engine::Assets::Get().LoadSprites("Canvas/Flags").front();
    engine::SpriteRenderer& flag = *tag->flagIcon;
    // The flag's right edge in the tag's space is its position plus the sprite's right extent
    // times its scale. That must stay left of the text.
    EXPECT_LT(
        flag.transform().localPosition().x + flag.localBounds().max().x * flag.transform().localScale().x,
        left);

    tag->SetName("Bo", false);
    // Here left is still the long name's edge. The shorter text begins further right, and the flag
    // has to follow it.
    EXPECT_GT(tag->flagIcon->transform().localPosition().x, left - 0.15f) << "a shorter name, a closer flag";
    EXPECT_EQ(game::PlayerPreferences::Instance().GetPlayerName(), "Commander Long Name");
}

// Needs no engine or assets, since ParseNames works on a string alone.
TEST(NameGenerator, ParsesOneNamePerLineWithoutBlanks) {
    using game::NameGenerator;
    EXPECT_EQ(NameGenerator::ParseNames("Ada\nBo\n"), (std::vector<std::string>{"Ada", "Bo"}));
    // Windows line ends must not leave a carriage return at the end of a name.
    EXPECT_EQ(NameGenerator::ParseNames("Ada\r\nBo\r\n"), (std::vector<std::string>{"Ada", "Bo"}));
    // Empty lines are skipped wherever they stand, and a last line without a line end still
    // counts.
    EXPECT_EQ(NameGenerator::ParseNames("\n\nAda\n\n\nBo"), (std::vector<std::string>{"Ada", "Bo"}));
    // Names outside ASCII and spaces within a name come through unchanged.
    EXPECT_EQ(NameGenerator::ParseNames("Zoë Ψ\n"), (std::vector<std::string>{"Zoë Ψ"}));
    EXPECT_TRUE(NameGenerator::ParseNames("").empty());
    EXPECT_TRUE(NameGenerator::ParseNames("\r\n\n").empty());
}

TEST_F(WorldHudTest, TheOpponentNameListHasHundredsOfNames) {
    const auto& names = game::NameGenerator::Instance().names;
    EXPECT_GE(names.size(), 200u);
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    // The draws are random, so fifty of them are a sample and not a check of the whole list.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(game::NameGenerator::Instance().GetRandomEnemyName().empty());
}

}  // namespace
