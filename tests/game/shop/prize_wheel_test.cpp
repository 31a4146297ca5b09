// The daily prize wheel over the real game: which prizes a wheel holds as skins, weapons and upgrades run
// out, the draw's bands and the winning sector, a spin from its start to the prize on show, the daily
// counts and the come-back time, what each kind of prize grants, and the video spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/random.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_equipment.h"
#include "game/shop/wheel_controller.h"
#include "tests/game/shop/shop_game.h"

using namespace game;
using game::FortuneWheel::WheelController;

namespace {

// Opens the wheel through the game's GUI and follows it from filling its eight sectors to granting
// the prize. The wheel is filled from what the player does not own yet, a draw between 0 and 1
// picks a kind and its first sector, and the wheel turns until the popup shows that prize.
// ClaimReward then grants it and needs the popup to be open. The daily count is spent when the
// spin starts, not at the claim. Tests change saves and catalogue before opening the wheel, since
// its sectors are chosen from them.
class PrizeWheel : public test::ShopGame {
protected:
    WheelController* Open() {
        gui()->ShowLuckyWheel();
        game.Step(2);
        return gui()->activeLuckyWheel.get();
    }
    static std::map<std::string, int> Kinds(const std::vector<WheelController::PieceFeatures>& prizes) {
        // A kind with no sector gets no entry at all, so comparing whole maps also catches a kind
        // that should be missing.
        std::map<std::string, int> kinds;
        for (const auto& p : prizes) ++kinds[p.rewardType];
        return kinds;
    }
    std::string AllSkins() {
        // Builds the saved form of the skin list, "0-0,1-0" and so on up to "24-0", which gives 25
        // entries.
        std::string items = "0-0";
        for (int uid = 1; uid <= 24; ++uid) items += "," + std::to_string(uid) + "-0";
        return items;
    }
    // Spins and waits for the prize on show.
    void SpinToPrize(WheelController& wheel, bool isFree = true) {
        // The free spin is the method with Paid in its name; the other one goes through a rewarded
        // video.
        if (isFree)
            wheel.SpinWheelPaidOnClick();
        else
            wheel.SpinWheelRewardedOnClick();
        // ASSERT_TRUE in a helper leaves only the helper, so after a failure here the calling test
        // still goes on.
        ASSERT_TRUE(game.RunUntil([&] { return wheel.popupPanel->activeSelf(); }, 60 * 7));
    }
};

TEST_F(PrizeWheel, AFullWheelHoldsEveryKindAndMoneyFillsWhatRunsOut) {
    BootWith(0);
    WheelController* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->piecesOfWheel.size(), 8u);
    EXPECT_EQ(wheel->wheelPies.size(), 8u);
    // 3 + 2 + 2 + 1 fills the eight sectors.
    EXPECT_EQ(Kinds(wheel->piecesOfWheel),
              (std::map<std::string, int>{{"money", 3}, {"upgrade", 2}, {"skin", 2}, {"weapon", 1}}));
    for (const auto& p : wheel->piecesOfWheel) {
        if (p.rewardType == "money") {
            EXPECT_NE(std::find(wheel->moneyRewards.begin(), wheel->moneyRewards.end(), p.rewardAmount),
                      wheel->moneyRewards.end());
            EXPECT_EQ(p.rewardName, "$$$");
        } else {
            // An amount of 1 also makes the popup show the prize's name instead of a number.
            EXPECT_EQ(p.rewardAmount, 1);
        }
        if (p.rewardType == "upgrade") {
            // Health is never offered as an upgrade prize.
            EXPECT_NE(p.rewardItemType, "HP");
        }
    }
    // The wheel has to be closed and gone before the next Open, which must fill a new one from the
    // changed saves.
    wheel->Close();
    game.Step(2);

    // Every skin owned: the two skin places go to money.
    prefs().SaveItems(PlayerPreferences::ParseItems(AllSkins()));
    // Ownership is kept in the save and in the loaded catalogue rows, so the test changes both to
    // agree.
    for (GameAvailableItem& row : shop()->availableSkinItems) row.itemUnlocked = true;
    wheel = Open();
    // The two skin sectors join the three of money, while the other kinds keep their places.
    EXPECT_EQ(Kinds(wheel->piecesOfWheel),
              (std::map<std::string, int>{{"money", 5}, {"upgrade", 2}, {"weapon", 1}}));
    wheel->Close();
    game.Step(2);

    // Nothing else left: eight money prizes, each of the eight values once.
    std::vector<int> all;
    for (const AvailableWeapon& row : gui()->shopWeapons) all.push_back(row.uid);
    prefs().SaveUnlockedWeapons(all);
    // At these levels none of the four upgrades can be offered any more.
    prefs().SaveUpgradeStatus({50, 50, 30, 30});
    wheel = Open();
    std::vector<int> amounts;
    for (const auto& p : wheel->piecesOfWheel) {
        EXPECT_EQ(p.rewardType, "money");
        amounts.push_back(p.rewardAmount);
    }
    std::sort(amounts.begin(), amounts.end());
    // The amounts are sorted but the wheel's list is not, so this also needs moneyRewards to be in
    // rising order. Equality means that no value is missing or used twice.
    EXPECT_EQ(amounts, std::vector<int>(wheel->moneyRewards.begin(), wheel->moneyRewards.end()));
}

TEST_F(PrizeWheel, TheDrawPicksAKindByItsBandAndTheFirstSectorOfIt) {
    BootWith(0);
    WheelController* wheel = Open();
    struct Case {
        float r;
        const char* kind;
    };
    // The bands are weapon below 0.04, skin below 0.16, upgrade below 0.46 and money for the rest,
    // 1.0 included. A lower limit belongs to the band it opens: 0.039 is still a weapon and 0.04
    // is already a skin.
    for (const Case& c :
         {Case{0, "weapon"}, Case{0.039f, "weapon"}, Case{0.04f, "skin"}, Case{0.159f, "skin"},
          Case{0.16f, "upgrade"}, Case{0.459f, "upgrade"}, Case{0.46f, "money"}, Case{1.0f, "money"}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(wheel->KindForDraw(c.r), c.kind);
        int winner = wheel->GetWinnerIndex(c.r);
        EXPECT_EQ(wheel->piecesOfWheel[static_cast<std::size_t>(winner)].rewardType, c.kind);
        // No earlier sector may hold the same kind, so of three money sectors the draw gives the
        // one with the lowest index.
        for (int i = 0; i < winner; ++i)
            EXPECT_NE(wheel->piecesOfWheel[static_cast<std::size_t>(i)].rewardType, c.kind);
    }
    // A kind the wheel does not hold (no weapon left to win) gives the first money sector.
    for (auto& p : wheel->piecesOfWheel)
        if (p.rewardType == "weapon") p.rewardType = "money";
    int winner = wheel->GetWinnerIndex(0.01f);
    EXPECT_EQ(wheel->piecesOfWheel[static_cast<std::size_t>(winner)].rewardType, "money");
    // The replacement is the same sector that a direct draw of money gives.
    EXPECT_EQ(winner, wheel->GetWinnerIndex(0.9f));

    struct Angle {
        float angle;
        int sector;
    };
    // Sectors are 45 degrees apart, counted from -90 downwards: -225 is 135 past the start, so 135
    // / 45 = 3. A full turn changes nothing, so 0 and -360 are both sector 6. A small error such
    // as -90.6 still finds sector 0, but -100 lies between two sectors and gives -1.
    for (const Angle& a :
         {Angle{-90, 0}, Angle{-135, 1}, Angle{-180, 2}, Angle{-225, 3}, Angle{-270, 4}, Angle{-315, 5},
          Angle{-360, 6}, Angle{0, 6}, Angle{-45, 7}, Angle{-90.6f, 0}, Angle{-100, -1}})
        EXPECT_EQ(WheelController::SectorForAngle(a.angle), a.sector) << a.angle;
}

TEST_F(PrizeWheel, ASpinUsesTheFreeSpinTurnsForFiveSecondsAndLandsOnTheDrawnSector) {
    // Fixes the clock at 13, which leaves 24 - 13 = 11 hours until the texts' come-back time.
    WheelController::localHour = [] { return 13; };
    BootWith(0);
    // With no video spins left the free spin is the last of the day, which the texts after the
    // claim depend on.
    game.saves().SetInt(PlayerPreferences::REWARDED_PRIZE_COUNT, 0);
    WheelController* wheel = Open();
    EXPECT_TRUE(wheel->paidSpinButton->interactable);
    EXPECT_FALSE(wheel->rewardedSpinButton->interactable);
    EXPECT_TRUE(wheel->badgeIconFree->activeSelf());
    EXPECT_FALSE(wheel->badgeIconRewarded->activeSelf());
    EXPECT_EQ(wheel->spinsLeftText->text, "1/1");
    EXPECT_EQ(wheel->spinsLeftTextRewarded->text, "0/3");
    EXPECT_EQ(wheel->refreshAfterRewardedText->text, "Come back in 11 hours");
    EXPECT_EQ(wheel->refreshAfterFreeText->text, "");

    wheel->SpinWheelPaidOnClick();
    EXPECT_TRUE(wheel->isStarted);
    // The free spin is already used up while the wheel is still turning.
    EXPECT_EQ(prefs().GetPrizeCount(true), 0);
    EXPECT_FALSE(wheel->paidSpinButton->interactable);
    EXPECT_TRUE(wheel->rewardImageHeader->object().activeSelf());
    // The wheel turns towards negative angles, so the sign is flipped to count whole turns: -1800
    // degrees are 5.
    float turns = -wheel->finalAngle / 360;
    EXPECT_GE(turns, 5);
    EXPECT_LT(turns, 8.1f);
    // Another turn while it turns is ignored.
    wheel->TurnWheel(false);
    EXPECT_EQ(prefs().GetPrizeCount(false), 0);
    Seconds(4.8f);
    // Just short of five seconds the spin must still be running, and the prize must then show
    // within the next 30 steps.
    EXPECT_TRUE(wheel->isStarted);
    EXPECT_FALSE(wheel->popupPanel->activeSelf());
    ASSERT_TRUE(game.RunUntil([&] { return wheel->popupPanel->activeSelf(); }, 30));
    // The sector under the pointer is the one the angle names, and its prize is on show.
    EXPECT_EQ(wheel->rewardIndex, WheelController::SectorForAngle(wheel->startAngle));
    const auto& prize = wheel->piecesOfWheel[static_cast<std::size_t>(wheel->rewardIndex)];
    EXPECT_EQ(wheel->rewardImagePopup->sprite, prize.rewardIcon);
    EXPECT_EQ(wheel->rewardImageHeader->sprite, prize.rewardIcon);
    EXPECT_EQ(wheel->rewardTextPopup->text,
              prize.rewardAmount == 1 ? prize.rewardName : std::to_string(prize.rewardAmount));

    wheel->ClaimReward();
    Seconds(1.2f);
    // The last spin of the day: both buttons off, both texts say when they come back, no "spin again".
    EXPECT_FALSE(wheel->paidSpinButton->interactable);
    EXPECT_FALSE(wheel->rewardedSpinButton->interactable);
    EXPECT_EQ(wheel->refreshAfterFreeText->text, "Come back in 11 hours");
    EXPECT_EQ(wheel->spinToWinText->text.find("SPIN AGAIN"), std::string::npos);
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the text.
    EXPECT_EQ(wheel->spinToWinText->text.rfind("YOU WON", 0), 0u);
    EXPECT_EQ(wheel->piecesOfWheel.size(), 8u);
    EXPECT_FALSE(wheel->popupPanel->activeSelf());
}

TEST_F(PrizeWheel, EachKindOfPrizeIsGrantedItsOwnWay) {
    BootWith(100);
    WheelController* wheel = Open();
    // Grants a chosen prize without a spin: it goes into sector 0, the index points there, and the
    // popup is opened by hand because a claim without it does nothing.
    auto claim = [&](WheelController::PieceFeatures prize) {
        wheel->piecesOfWheel[0] = prize;
        wheel->rewardIndex = 0;
        wheel->popupPanel->SetActive(true);
        wheel->ClaimReward();
        game.Step(2);
    };
    WheelController::PieceFeatures money;
    money.rewardType = money.rewardItemType = "money";
    money.rewardAmount = 7500;
    claim(money);
    EXPECT_EQ(prefs().coins, 7600);
    // A claim with no prize on show grants nothing.
    wheel->ClaimReward();
    EXPECT_EQ(prefs().coins, 7600);

    WheelController::PieceFeatures upgrade;
    upgrade.rewardType = "upgrade";
    upgrade.rewardItemType = "MaxAmmo";
    claim(upgrade);
    // MaxAmmo is the second of the four saved levels and rises from 1 to 2; the event carries the
    // new level.
    EXPECT_EQ(game.saves().GetString(PlayerPreferences::UPGRADE_STATUS, ""), "1,2,1,1");
    EXPECT_EQ(CountEvents("Weapon_Upgraded_MaxAmmo_2"), 1);

    WheelController::PieceFeatures skin;
    skin.rewardType = "skin";
    skin.rewardItemType = "Galaxy";
    claim(skin);
    // A won skin is put on at once, as well as being marked as owned in the catalogue.
    EXPECT_EQ(gm()->player.equipment->GetEquippedItemFor(ItemType::WeaponSkin)->uid, 8);
    EXPECT_TRUE(shop()->GetItemInfo(ShopItem(8, ItemType::WeaponSkin))->itemUnlocked);
    EXPECT_EQ(CountEvents("Skin_Bought_Galaxy"), 1);

    WheelController::PieceFeatures gun;
    gun.rewardType = "weapon";
    gun.rewardItemType = "Shotgun";
    claim(gun);
    EXPECT_EQ(prefs().GetSelectedWeapon(), 5);
    // The won gun is added after the starting weapon 0, and it is also selected.
    EXPECT_EQ(prefs().GetUnlockedWeapons(), (std::vector<int>{0, 5}));
    EXPECT_EQ(weapon()->weaponType, WeaponType::Shotgun);
    // Prizes from outside ask for no interstitial.
    EXPECT_EQ(CountEvents("Interstitial_Watched_Skin_Bought"), 0);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Upgraded"), 0);
}

TEST_F(PrizeWheel, AVideoSpinUsesARewardedSpinOnlyWhenTheVideoIsWatched) {
    BootWith(0);
    WheelController* wheel = Open();
    // Scripts an early close for the first video; the later spin has to get a full view to reach
    // its prize.
    adPresenter().Script(engine::AdKind::Rewarded, engine::AdOutcome::ClosedEarly);
    wheel->rewardedSpinButton->Click();
    game.Step(2);
    EXPECT_FALSE(wheel->isStarted);
    // The early close costs nothing: all three video spins are still there.
    EXPECT_EQ(prefs().GetPrizeCount(false), 3);
    SpinToPrize(*wheel, false);
    // The event is recorded for both attempts, though only the second one used a spin.
    EXPECT_EQ(CountEvents("Rewarded_Watched_UseWheel"), 2);
    EXPECT_EQ(prefs().GetPrizeCount(false), 2);
    // A video spin leaves the free one untouched.
    EXPECT_EQ(prefs().GetPrizeCount(true), 1);
    // Closing before the claim gives nothing; the spin is gone.
    int coins = prefs().coins;
    // Coins and saved items are noted while the prize is on show but not yet claimed, to compare
    // after closing.
    std::string items = game.saves().GetString(PlayerPreferences::ITEMS, "");
    wheel->Close();
    game.Step(2);
    EXPECT_FALSE(gui()->activeLuckyWheel);
    EXPECT_EQ(prefs().coins, coins);
    EXPECT_EQ(game.saves().GetString(PlayerPreferences::ITEMS, ""), items);
    EXPECT_EQ(prefs().GetPrizeCount(false), 2);
}

}  // namespace
