// The upgrades panel of the main menu: the price rule, what a coin upgrade charges, saves and puts on the
// live weapon and fighter at once, the refusal, the rewarded offer after a first coin upgrade, granted
// upgrades, and the remote switch that trades reload for hit points.
#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/store/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/shop/upgrade_button.h"
#include "game/shop/weapon_upgrades_controller.h"
#include "game/ui/hp_bar_controller.h"
#include "tests/game/shop/shop_game.h"

using namespace game;

namespace {

// Each price is 1000 plus 200 per current level, times the economy multiplier, rounded to the
// nearest 50. Reload at level 3 with an economy of 1.25 gives 1600 * 1.25 = 2000. Damage and
// MaxAmmo end at level 50, Reload and HP at 30. At the end, and for a type outside the enum, the
// price is -1 instead of a number of coins.
TEST(UpgradePrices, GrowByTwoHundredALevelScaledByTheEconomyAndEndAtTheMaximum) {
    struct Case {
        UpgradeType type;
        int level;
        float economy;
        int price;
    };
    const Case cases[] = {
        {UpgradeType::Damage, 1, 1, 1200},     {UpgradeType::Damage, 2, 1, 1400},
        {UpgradeType::Damage, 49, 1, 10800},   {UpgradeType::Damage, 50, 1, -1},
        {UpgradeType::MaxAmmo, 49, 1, 10800},  {UpgradeType::MaxAmmo, 50, 1, -1},
        {UpgradeType::Reload, 29, 1, 6800},    {UpgradeType::Reload, 30, 1, -1},
        {UpgradeType::HP, 29, 1, 6800},        {UpgradeType::HP, 30, 1, -1},
        {UpgradeType::Damage, 1, 1.1f, 1300},  // 1320 to the nearest 50
        {UpgradeType::Reload, 3, 1.25f, 2000}, {static_cast<UpgradeType>(7), 1, 1, -1},
    };
    engine::Engine e;
    // Statics outlive a test body, so they are reset before the manager is made and again at the
    // end, just before the local engine goes out of scope.
    game::ResetGameStatics();
    auto* gm = e.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    // The manager serves here only as the holder of economyMultiplier, which each case sets anew.
    gm->SetEnabled(false);
    auto* panel = e.CreateObject("Panel")->AddComponent<WeaponUpgradesController>();
    for (const Case& c : cases) {
        // Folds type and level into one number for the failure message: the unknown type 7 at
        // level 1 reads 7001.
        SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.level);
        gm->economyMultiplier = c.economy;
        // All four levels get the same value, so the case works whichever of them its type reads.
        SaveUpgradeStatus status{c.level, c.level, c.level, c.level};
        EXPECT_EQ(panel->GetUpgradePrice(c.type, status), c.price);
    }
    // The levels stand in the order damage, magazine, reload, hit points. Reload at 29 still has
    // its last step to 30 ahead, while the 1s beside it show that only the asked type's level
    // counts.
    SaveUpgradeStatus reload{1, 1, 29, 1};
    EXPECT_TRUE(reload.CanBeUpgraded(UpgradeType::Reload));
    reload.reloadLevel = 30;
    EXPECT_FALSE(reload.CanBeUpgraded(UpgradeType::Reload));
    game::ResetGameStatics();
}

// Fixture for the panel tests. The helpers look the panel and its buttons up on each call, and
// clicks go through the real button component, so price check, refusal and saving run as in play.
class Upgrades : public test::ShopGame {
protected:
    // Boots into level 1's menu with the panel showing, as the unlock of the upgrades shows it.
    void BootWith(int coins) {
        // The qualified name is needed: this method hides the base one, and a plain call would
        // recurse without end.
        test::ShopGame::BootWith(coins);
        gui()->upgradesPanel->SetActive(true);
        game.Step(2);
    }
    WeaponUpgradesController* panel() { return gui()->upgradesController(); }
    UpgradeButton* Button(UpgradeType type) { return panel()->ButtonFor(type); }
    // What a finger on the button does.
    void Click(UpgradeType type) {
        UpgradeButton* b = Button(type);
        // A fatal assertion leaves only this helper, not the calling test, but it does keep the
        // null button from being dereferenced below.
        ASSERT_NE(b, nullptr);
        b->GetComponent<engine::Button>()->Click();
        game.Step(2);
    }
    // The saved levels as text, in the order damage, magazine, reload, hit points. The result is
    // empty until a first upgrade has been saved, because nothing writes the default levels.
    std::string Saved() { return game.saves().GetString(PlayerPreferences::UPGRADE_STATUS, ""); }
    // Compares the pointers, so the button must hold the very same sprite object. A button without
    // an image counts as not showing it.
    bool ShowsSprite(UpgradeType type, const std::shared_ptr<const engine::Sprite>& sprite) {
        return Button(type)->buttonImage && Button(type)->buttonImage->sprite == sprite;
    }
};

TEST_F(Upgrades, ACoinUpgradeChargesSavesAndChangesTheLiveWeaponAtOnce) {
    BootWith(5000);
    ASSERT_NE(panel(), nullptr);
    panel()->UpdateUpgradeButtons();
    // Taken before the click, because the expected damage is worked out from the weapon's base
    // value and not from its current one.
    int baseDamage = weapon()->gunSettings.gunBaseMaxDamage;
    EXPECT_EQ(Button(UpgradeType::Damage)->priceText->text, "1200$");
    EXPECT_EQ(Button(UpgradeType::Damage)->progressText->text, "+100%");

    Click(UpgradeType::Damage);
    // 5000 less the level 1 price of 1200.
    EXPECT_EQ(prefs().coins, 3800);
    EXPECT_EQ(Saved(), "2,1,1,1");
    EXPECT_EQ(weapon()->gunSettings.damageLevel, 2);
    // Level 2 multiplies the base by 1.2 and the cast drops the fraction: a base of 33 would give
    // 39, not 40.
    EXPECT_EQ(weapon()->gunSettings.damage, static_cast<int>(1.2f * static_cast<float>(baseDamage)));
    EXPECT_EQ(Button(UpgradeType::Damage)->priceText->text, "1400$");
    // The label shows the whole factor, 100% at level 1 and 20 points more here, not just the
    // gain.
    EXPECT_EQ(Button(UpgradeType::Damage)->progressText->text, "+120%");
    EXPECT_EQ(Button(UpgradeType::Damage)->levelText->text, "LEVEL <bounce>2</bounce>");
    EXPECT_EQ(CountEvents("Weapon_Upgraded_Damage_2"), 1);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Upgraded"), 1);
    EXPECT_EQ(gui()->shownCoinCount(), 3800);

    // A spent magazine is full again, one round larger.
    int magazine = weapon()->gunSettings.maxAmmo;
    // Spent down to one round, so that the refill can be told apart from a magazine that merely
    // grew by one.
    fighter()->currentAmmo = 1;
    Click(UpgradeType::MaxAmmo);
    EXPECT_EQ(weapon()->gunSettings.maxAmmo, magazine + 1);
    EXPECT_EQ(fighter()->currentAmmo, magazine + 1);
    EXPECT_EQ(Saved(), "2,2,1,1");
    // 3800 less 1200: the price follows the level of the upgraded type alone, so the damage level
    // of 2 does not make the magazine dearer.
    EXPECT_EQ(prefs().coins, 2600);
}

TEST_F(Upgrades, TooFewCoinsOrTheMaximumRefusesAndChangesNothing) {
    BootWith(1000);
    panel()->UpdateUpgradeButtons();
    EXPECT_TRUE(ShowsSprite(UpgradeType::Damage, Button(UpgradeType::Damage)->disabledSprite));
    // The disabled look is only a sprite. The button still takes the click and answers it with the
    // pop text checked below.
    Click(UpgradeType::Damage);
    EXPECT_EQ(prefs().coins, 1000);
    EXPECT_EQ(Saved(), "");
    EXPECT_EQ(Button(UpgradeType::Damage)->popText->text, "NOT ENOUGH MONEY");
    EXPECT_EQ(CountEvents("Weapon_Upgraded_Damage_2"), 0);

    // Level 49 costs 10800; after it the price reads MAX and the button refuses whatever the balance.
    game.saves().SetString(PlayerPreferences::UPGRADE_STATUS, "49,1,1,1");
    // The level above was written straight into the store, so the panel must be refreshed before
    // its price label shows it. 20000 coins leave 9200 after the 10800 of the last step.
    SetCoins(20000);
    panel()->UpdateUpgradeButtons();
    EXPECT_EQ(Button(UpgradeType::Damage)->priceText->text, "10800$");
    Click(UpgradeType::Damage);
    EXPECT_EQ(prefs().coins, 9200);
    EXPECT_EQ(Saved(), "50,1,1,1");
    EXPECT_EQ(Button(UpgradeType::Damage)->priceText->text, "MAX");
    EXPECT_TRUE(ShowsSprite(UpgradeType::Damage, Button(UpgradeType::Damage)->disabledSprite));
    // At the maximum the price is -1, which any balance covers. Comparing coins with the price
    // would let this click through, so the level limit itself has to refuse it.
    Click(UpgradeType::Damage);
    EXPECT_EQ(prefs().coins, 9200);
    EXPECT_EQ(Saved(), "50,1,1,1");
    // The refusal at the maximum uses the same words as the one for a short balance.
    EXPECT_EQ(Button(UpgradeType::Damage)->popText->text, "NOT ENOUGH MONEY");
}

TEST_F(Upgrades, AVideoIsOfferedOnlyAfterACoinUpgradeAndUntilTheNextGrantedOne) {
    BootWith(0);
    gm()->isRVUpgradeActive = true;
    panel()->UpdateUpgradeButtons();
    // A fresh panel with too few coins looks inactive, not rewarded.
    EXPECT_EQ(Button(UpgradeType::Reload)->buttonType, UpgradeButton::UpgradeButtonType::Normal);
    EXPECT_TRUE(ShowsSprite(UpgradeType::Reload, Button(UpgradeType::Reload)->disabledSprite));

    // Exactly the price of one upgrade: the purchase unlocks the offer and leaves 0 coins, so the
    // reload button can no longer be paid for and turns to the video.
    SetCoins(1200);
    Click(UpgradeType::Damage);
    ASSERT_EQ(prefs().coins, 0);
    UpgradeButton* reload = Button(UpgradeType::Reload);
    EXPECT_EQ(reload->buttonType, UpgradeButton::UpgradeButtonType::Rewarded);
    EXPECT_TRUE(reload->rewardedVisuals->activeSelf());
    EXPECT_FALSE(reload->priceText->object().activeSelf());
    EXPECT_TRUE(ShowsSprite(UpgradeType::Reload, reload->rewardedSprite));

    // The video grants the level from outside: saved and announced, no interstitial, no second offer.
    int interstitials = CountEvents("Interstitial_Watched_Weapon_Upgraded");
    // Read before the video, since a higher reload level must make this time shorter on the live
    // weapon.
    float reloadTime = weapon()->gunSettings.adjustedReloadTime;
    Click(UpgradeType::Reload);
    EXPECT_EQ(CountEvents("Rewarded_Watched_Upgrade"), 1);
    EXPECT_EQ(Saved(), "2,1,2,1");
    EXPECT_LT(weapon()->gunSettings.adjustedReloadTime, reloadTime);
    EXPECT_EQ(CountEvents("Weapon_Upgraded_Reload_2"), 1);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Upgraded"), interstitials);
    // The granted level withdraws the offer, so the button falls back to its normal form although
    // the balance is still 0.
    EXPECT_FALSE(panel()->canShowRv);
    EXPECT_EQ(reload->buttonType, UpgradeButton::UpgradeButtonType::Normal);
    EXPECT_EQ(prefs().coins, 0);

    // Without a video to show, nothing is granted.
    panel()->canShowRv = true;
    // The offer is forced back by hand, and the refresh turns the button rewarded again. The click
    // below then really asks for a video instead of failing for want of coins.
    panel()->UpdateUpgradeButtons();
    // The next rewarded video is closed before its end, so the saved levels must stay as they
    // were.
    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::ClosedEarly);
    Click(UpgradeType::Reload);
    EXPECT_EQ(Saved(), "2,1,2,1");
}

TEST_F(Upgrades, HitPointsTakeTheThirdPlaceUnderTheSwitchAndNeedTheBar) {
    BootWith(10000);
    gm()->isHpUpgradeActive = true;
    panel()->UpdateUpgradeButtons();
    EXPECT_TRUE(Button(UpgradeType::HP)->object().activeSelf());
    // The label counts the hit points gained over level 1, 50 for each level above it.
    EXPECT_EQ(Button(UpgradeType::HP)->progressText->text, "+0");

    // Level 1 plays with the pill bar: the level is saved, the fighter's hit points stay.
    int maxHp = fighter()->maxHp;
    Click(UpgradeType::HP);
    EXPECT_EQ(Saved(), "1,1,1,2");
    EXPECT_EQ(fighter()->maxHp, maxHp);

    // With a hit-point bar the fighter takes 50 more per level at once, and the bar follows.
    gm()->AddHpBarTo(*fighter(), fighter()->defaultMaxHp, false, {0, 1, 0, 1});
    Click(UpgradeType::HP);
    EXPECT_EQ(Saved(), "1,1,1,3");
    // Level 3 is two levels above the first, so 2 * 50 = 100. The level bought earlier without a
    // bar is made up for here, which shows that the total comes from the saved level and is not
    // raised by 50 per click.
    EXPECT_EQ(fighter()->maxHp, fighter()->defaultMaxHp + 100);
    EXPECT_EQ(fighter()->playerHp->maxHp, fighter()->defaultMaxHp + 100);
    EXPECT_EQ(Button(UpgradeType::HP)->progressText->text, "+100");
}

TEST_F(Upgrades, TheWheelAndVideosGrantThroughTheScreenManager) {
    BootWith(0);
    int magazine = weapon()->gunSettings.maxAmmo;
    // Called directly with an empty balance: a granted level costs nothing and takes no button
    // click.
    gui()->CompleteUpgrade(UpgradeType::MaxAmmo);
    EXPECT_EQ(Saved(), "1,2,1,1");
    EXPECT_EQ(weapon()->gunSettings.maxAmmo, magazine + 1);
    EXPECT_EQ(CountEvents("Weapon_Upgraded_MaxAmmo_2"), 1);
    // Only upgrades paid with coins ask for an interstitial; the upgrade event above is sent
    // either way.
    EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Upgraded"), 0);
    // No button effect: the pop text stays empty.
    EXPECT_EQ(Button(UpgradeType::MaxAmmo)->popText->text, "");
}

}  // namespace

namespace {

TEST_F(Upgrades, TheWindowFormUpgradesLikeThePanelAndClosesItself) {
    BootWith(2000);
    gui()->OpenWeaponUpgrades();
    game.Step(2);
    std::vector<WeaponUpgradesController*> panels =
        gui()->object().GetComponentsInChildren<WeaponUpgradesController>();
    ASSERT_EQ(panels.size(), 2u);
    // Both controllers sit under the screen manager, so the window is picked as the one that is
    // not the panel, without relying on the order of the search.
    WeaponUpgradesController* window = panels[0] == panel() ? panels[1] : panels[0];
    // The fixture's Click would press the panel's button, so the window's own is pressed here.
    window->ButtonFor(UpgradeType::Damage)->GetComponent<engine::Button>()->Click();
    game.Step(2);
    EXPECT_EQ(Saved(), "2,1,1,1");
    EXPECT_EQ(prefs().coins, 800);
    window->object().Find("Close")->GetComponent<engine::Button>()->Click();
    game.Step(2);
    // Closing must remove the window's controller and leave the menu panel in place.
    EXPECT_EQ(gui()->object().GetComponentsInChildren<WeaponUpgradesController>().size(), 1u);
}

}  // namespace
