/*
 * Runs a prize wheel from filling its sectors to granting what was won. ResetWheel clears the old
 * wheel, refreshes the labels and buttons, builds a pool of prizes and lays them out as pieces.
 * TurnWheel takes a spin off the day's count and picks the winning sector before anything moves,
 * so SpinRoutine only animates towards a result already fixed. The resting angle is then turned
 * back into a sector, RewardPopup shows that prize, and ClaimReward grants it and calls ResetWheel
 * again. The entries of piecesOfWheel, the angles in sectorsAngles and the cases of SectorForAngle
 * must agree on sector numbers.
 */
#include "game/shop/wheel_controller.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/loc/text_format.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_texture.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/core/game_statics.h"
#include "game/core/pelko_extensions.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/shop/piece_object.h"
#include "game/shop/shop_helpers.h"
#include "game/shop/shop_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/rewarded_context.h"

using game::FortuneWheel::WheelController;

RECOIL_RECORD(WheelController::PieceFeatures, "PieceFeatures", t) {
    using P = WheelController::PieceFeatures;
    t.Field("rewardIcon", &P::rewardIcon);
    t.Field("rewardName", &P::rewardName);
    t.Field("rewardAmount", &P::rewardAmount);
    t.Field("rewardChance", &P::rewardChance);
    t.Field("rewardType", &P::rewardType);
    t.Field("rewardItemType", &P::rewardItemType);
}

// Only the scene content is registered here. The prices, chances, counts and angles of the wheel
// are left out, as is the run-time state, so those keep the values the class gives them.
RECOIL_COMPONENT(WheelController, "WheelController", t) {
    using W = WheelController;
    t.Field("moneySpawn", &W::moneySpawn);
    t.Field("scaler", &W::scaler);
    t.Field("canvas", &W::canvas);
    t.Field("coinObject", &W::coinObject);
    t.Field("coinText", &W::coinText);
    t.Field("spinToWinText", &W::spinToWinText);
    t.Field("paidSpinButton", &W::paidSpinButton);
    t.Field("rewardedSpinButton", &W::rewardedSpinButton);
    t.Field("paidButtonText", &W::paidButtonText);
    t.Field("rewardedButtonText", &W::rewardedButtonText);
    t.Field("paidButtonIcon", &W::paidButtonIcon);
    t.Field("rewardedButtonIcon", &W::rewardedButtonIcon);
    t.Field("spinsLeftText", &W::spinsLeftText);
    t.Field("spinsLeftTextRewarded", &W::spinsLeftTextRewarded);
    t.Field("refreshAfterFreeText", &W::refreshAfterFreeText);
    t.Field("refreshAfterRewardedText", &W::refreshAfterRewardedText);
    t.Field("badgeIconFree", &W::badgeIconFree);
    t.Field("badgeIconRewarded", &W::badgeIconRewarded);
    t.Field("wheelParent", &W::wheelParent);
    t.Field("piecePrefab", &W::piecePrefab);
    t.Field("CustomBackgrounds", &W::CustomBackgrounds);
    t.Field("popupPanel", &W::popupPanel);
    t.Field("rewardImageHeader", &W::rewardImageHeader);
    t.Field("rewardTextHeader", &W::rewardTextHeader);
    t.Field("rewardImagePopup", &W::rewardImagePopup);
    t.Field("rewardTextPopup", &W::rewardTextPopup);
    t.Field("confetiEffect", &W::confetiEffect);
    t.Field("moneyIcon", &W::moneyIcon);
    t.Field("upgradeDamageIcon", &W::upgradeDamageIcon);
    t.Field("upgradeAmmoIcon", &W::upgradeAmmoIcon);
    t.Field("upgradeReloadIcon", &W::upgradeReloadIcon);
    t.Field("upgradeHealthIcon", &W::upgradeHealthIcon);
}
RECOIL_METHOD(WheelController, SpinWheelPaidOnClick);
RECOIL_METHOD(WheelController, SpinWheelRewardedOnClick);
RECOIL_METHOD(WheelController, ClaimReward);
RECOIL_METHOD(WheelController, Close);
RECOIL_METHOD(WheelController, CallRewardedAd);

namespace game::FortuneWheel {

engine::Ref<WheelController> WheelController::ins;
std::function<int()> WheelController::localHour;

// Both statics outlive any one wheel, so they are emptied here; otherwise an hour function set by
// one test would still answer in the next.
RECOIL_GAME_STATIC_RESET {
    WheelController::ins = nullptr;
    WheelController::localHour = nullptr;
}

namespace {

// Serves as both rewardType and rewardItemType of a coin prize. GetWinnerIndex looks for it in the
// first, ClaimReward in the second.
constexpr const char* MONEY = "money";

// A registered enumeration's member by name; none for a name it does not have.
template <class E>
std::optional<E> ParseMember(const std::string& name) {
    // An enumeration that is not registered gives none as well, just like an unknown name, so
    // ClaimReward simply goes on to its next candidate.
    const engine::EnumType* type = engine::Registry::FindEnum(typeid(E));
    const long long* value = type ? type->Find(name) : nullptr;
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

// Accepts null, so that UpdateButtons can pass scene references that are not bound.
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

}  // namespace

void WheelController::Awake() {
    // The first wheel to wake keeps the place; a second one alive at the same time does not
    // replace it.
    if (!ins) ins = this;
    // Remembered before any spin turns the parent, because ResetWheel puts the wheel back to this
    // angle.
    if (wheelParent) wheelInitialAngle = wheelParent->transform().localEulerAngles().z;
}

void WheelController::Start() {
    // The first wheel is built by the same path as each later one, so there is no separate set-up
    // to keep in step.
    ResetWheel();
}

void WheelController::OnDestroy() {
    // Only the wheel that holds the place gives it up, so destroying a second wheel leaves the
    // first one reachable.
    if (ins.get() == this) ins = nullptr;
}

int WheelController::HourNow() const {
    // A set localHour wins over the clock, which makes the come-back text predictable in tests.
    if (localHour) return localHour();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

// ---- The wheel

void WheelController::ResetWheel() {
    // SpinRoutine leaves the resting angle in startAngle. Back at 0, the next spin starts from the
    // same place and its finalAngle needs no correction for the last one.
    startAngle = 0;
    for (const engine::Ref<PieceObject>& piece : wheelPies) {
        if (!piece) continue;
        // Switched off before being destroyed, so the old pieces are not seen together with the
        // new ones, whenever the destruction takes effect.
        piece->object().SetActive(false);
        engine().Destroy(&piece->object());
    }
    wheelPies.clear();
    // The pool has to be emptied here, since AddRewardsToPoolIfNecessary returns at once when it
    // still holds prizes and the same wheel would come back.
    prizePool.clear();
    piecesOfWheel.clear();
    if (wheelParent) {
        // The angle is restored before CreateWheel runs, because the new pieces are turned in
        // world space and would otherwise be laid out against a parent still resting at the last
        // prize.
        engine::Vec3 e = wheelParent->transform().localEulerAngles();
        wheelParent->transform().SetLocalEulerAngles({e.x, e.y, wheelInitialAngle});
    }
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    if (badgeIconFree) badgeIconFree->SetActive(prefs.GetPrizeCount(true) > 0);
    if (badgeIconRewarded) badgeIconRewarded->SetActive(prefs.GetPrizeCount(false) > 0);
    UpdateSpinsLeftText();
    UpdateCoinText();
    // Lifts the block that TurnWheel put on both buttons; a button comes back only if its own
    // count is above zero.
    UpdateButtons(false);
    AddRewardsToPoolIfNecessary();
    CreateWheel();
}

// Writes both counters as left/daily total. The call to action is written only while both kinds of
// spin remain; once either runs out, the come-back time is shown for that kind and the other
// kind's label is blanked.
void WheelController::UpdateSpinsLeftText() {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    const Balancing3& b = RemoteConfigsLoader::balance3Config;
    int free = prefs.GetPrizeCount(true), rewarded = prefs.GetPrizeCount(false);
    if (spinsLeftText)
        spinsLeftText->SetText(std::to_string(free) + "/" + std::to_string(b.numDailyFreePrize));
    if (spinsLeftTextRewarded)
        spinsLeftTextRewarded->SetText(std::to_string(rewarded) + "/" +
                                       std::to_string(b.numDailyRewardedPrize));
    if (free <= 0 || rewarded <= 0) {
        // The counts come back at local midnight.
        int hours = 24 - HourNow();
        // The hours are counted from the started hour: at any time from 21:00 to 21:59 the text
        // says 3, and just after midnight it says 24.
        std::string text = engine::Localization::Get().TableText("Base", "come_back_after_hours", {hours});
        if (refreshAfterFreeText) refreshAfterFreeText->SetText(free <= 0 ? text : std::string());
        if (refreshAfterRewardedText) refreshAfterRewardedText->SetText(rewarded <= 0 ? text : std::string());
    } else if (spinToWinText) {
        spinToWinText->SetText(shop::Localized("spin_to_win_text"));
    }
}

// Sets each button from its own count. With forcedDisable both go off whatever the counts are,
// which TurnWheel uses for the length of a spin. Text and icon are dimmed to half alpha along with
// the button.
void WheelController::UpdateButtons(bool forcedDisable) {
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    if (paidButtonText) paidButtonText->SetText(shop::Localized("free_text"));
    bool freeOn = prefs.GetPrizeCount(true) > 0 && !forcedDisable;
    bool rewardedOn = prefs.GetPrizeCount(false) > 0 && !forcedDisable;
    if (paidSpinButton) paidSpinButton->SetInteractable(freeOn);
    if (rewardedSpinButton) rewardedSpinButton->SetInteractable(rewardedOn);
    SetAlpha(paidButtonText.get(), freeOn ? 1 : 0.5f);
    SetAlpha(paidButtonIcon.get(), freeOn ? 1 : 0.5f);
    SetAlpha(rewardedButtonText.get(), rewardedOn ? 1 : 0.5f);
    SetAlpha(rewardedButtonIcon.get(), rewardedOn ? 1 : 0.5f);
}

void WheelController::UpdateCoinText() {
    if (coinText) coinText->SetText(std::to_string(PlayerPreferences::Instance().coins));
}

// Draws one amount and removes it from values, so each entry is used at most once per wheel. The
// same amount can still appear twice, since the price list itself holds pairs such as 5000 and
// 5000. The caller must pass a list that is not empty; both loops that call this check that first.
WheelController::PieceFeatures WheelController::MoneyPrize(std::vector<int>& values) const {
    PieceFeatures prize;
    int at = engine::Random::Range(0, static_cast<int>(values.size()));
    prize.rewardAmount = values[static_cast<std::size_t>(at)];
    values.erase(values.begin() + at);
    prize.rewardIcon = moneyIcon;
    prize.rewardName = "$$$";
    prize.rewardType = MONEY;
    prize.rewardItemType = MONEY;
    prize.rewardChance = moneyChance;
    return prize;
}

// Builds the pool in the order money, upgrades, skins, weapons, then tops it up with money. A full
// pool is 3 + 2 + 2 + 1 = 8. With every skin owned it is 6, and two more amounts fill the gap.
// Even with nothing but money on offer, the 3 amounts drawn first and the 5 left over make 8, so
// moneyRewards must keep at least SECTOR_COUNT entries.
void WheelController::AddRewardsToPoolIfNecessary() {
    if (!prizePool.empty()) return;
    std::vector<int> money(moneyRewards.begin(), moneyRewards.end());
    for (int i = 0; i < moneyRewardCount && !money.empty(); ++i) prizePool.push_back(MoneyPrize(money));

    // Upgrades still below their maximum.
    std::vector<UpgradeType> upgrades{
        UpgradeType::Damage, UpgradeType::MaxAmmo,
        RemoteConfigsLoader::balance2Config.isHpUpgradeActive ? UpgradeType::HP : UpgradeType::Reload};
    SaveUpgradeStatus status = PlayerPreferences::Instance().GetSavedUpgradeStatus();
    // An upgrade at its maximum could not be granted, so it is dropped before the draw; fewer than
    // upgradeRewardCount may remain, which the loop bound below allows for.
    std::erase_if(upgrades, [&](UpgradeType t) { return !status.CanBeUpgraded(t); });
    PelkoExtensions::Shuffle(upgrades);
    for (int i = 0; i < std::min(static_cast<int>(upgrades.size()), upgradeRewardCount); ++i) {
        UpgradeType type = upgrades[static_cast<std::size_t>(i)];
        PieceFeatures prize;
        switch (type) {
            case UpgradeType::Damage:
                prize.rewardIcon = upgradeDamageIcon;
                break;
            case UpgradeType::MaxAmmo:
                prize.rewardIcon = upgradeAmmoIcon;
                break;
            case UpgradeType::Reload:
                prize.rewardIcon = upgradeReloadIcon;
                break;
            case UpgradeType::HP:
                prize.rewardIcon = upgradeHealthIcon;
                break;
        }
        prize.rewardName = engine::EnumName(type) + " " + shop::Localized("upgrade_text");
        prize.rewardType = "upgrade";
        // The bare member name, kept apart from the display name above, because ClaimReward parses
        // it back into the enumeration and a localized word would not be found.
        prize.rewardItemType = engine::EnumName(type);
        prize.rewardChance = upgradeChance;
        prizePool.push_back(prize);
    }

    // Skins not owned yet.
    std::vector<const GameAvailableItem*> skins;
    if (ShopManager* shopManager = RootManager::shopManager.get())
        for (const GameAvailableItem& row : shopManager->availableSkinItems)
            if (!row.itemUnlocked) skins.push_back(&row);
    // Shuffles pointers to the rows, so the shop's own list keeps its order. Without a shop
    // manager the list is empty and money takes these sectors.
    PelkoExtensions::Shuffle(skins);
    for (int i = 0; i < std::min(static_cast<int>(skins.size()), skinRewardCount); ++i) {
        const GameAvailableItem& row = *skins[static_cast<std::size_t>(i)];
        PieceFeatures prize;
        prize.rewardIcon = row.itemIcon;
        prize.rewardName = row.itemName + " " + shop::Localized("skin_text");
        prize.rewardType = "skin";
        prize.rewardItemType = engine::EnumName(row.skin);
        prize.rewardChance = skinChance;
        prizePool.push_back(prize);
    }

    // Weapons not unlocked yet.
    std::vector<const AvailableWeapon*> weapons;
    // Ownership of weapons is read from the save store by uid, unlike the skins, whose rows carry
    // their own flag.
    std::vector<int> unlocked = PlayerPreferences::Instance().GetUnlockedWeapons();
    if (GUIManager* gui = RootManager::uiManager.get())
        for (const AvailableWeapon& row : gui->shopWeapons)
            if (std::find(unlocked.begin(), unlocked.end(), row.uid) == unlocked.end())
                weapons.push_back(&row);
    PelkoExtensions::Shuffle(weapons);
    for (int i = 0; i < std::min(static_cast<int>(weapons.size()), weaponRewardCount); ++i) {
        const AvailableWeapon& row = *weapons[static_cast<std::size_t>(i)];
        PieceFeatures prize;
        prize.rewardIcon = row.weaponColoredIcon;
        prize.rewardName = row.weaponName;
        prize.rewardType = "weapon";
        // ClaimReward finds the catalogue row again through this name, so it has to be one that
        // the registered WeaponType enumeration knows.
        prize.rewardItemType = std::string(WeaponTypeName(row.weaponType));
        prize.rewardChance = weaponChance;
        prizePool.push_back(prize);
    }

    // What is missing is made up with money.
    while (static_cast<int>(prizePool.size()) < SECTOR_COUNT && !money.empty())
        prizePool.push_back(MoneyPrize(money));
    // Mixes the kinds around the wheel. It also decides which of several prizes of one kind can
    // win, because GetWinnerIndex takes the first one it meets.
    PelkoExtensions::Shuffle(prizePool);
}

// Makes one piece per prize and fills wheelPies and piecesOfWheel side by side. Does nothing
// without a prefab or a parent; piecesOfWheel then stays empty and TurnWheel refuses to spin.
void WheelController::CreateWheel() {
    if (!piecePrefab || !wheelParent) return;
    for (int i = 0; i < SECTOR_COUNT && i < static_cast<int>(prizePool.size()); ++i) {
        engine::SceneObject* made = engine::Instantiate(piecePrefab, wheelParent.get());
        made->SetName("Piece " + std::to_string(i + 1));
        shop::SetLocalPlace(*made, 0.0f, 0.0f);
        // Eight steps of 45 degrees close the circle: piece 0 stays at 0, piece 2 is turned by 90
        // and piece 7 by 315. All sit at the parent's origin, so the turn alone sets them apart.
        made->transform().Rotate({0, 0, 1}, 45.0f * static_cast<float>(i), engine::Space::World);
        auto* piece = made->GetComponent<PieceObject>();
        // A copy without a PieceObject enters neither list, and the prizes after it would move
        // down one index. The prefab must carry the component for index and sector to match.
        if (!piece) continue;
        piece->SetValues(i, prizePool[static_cast<std::size_t>(i)]);
        wheelPies.emplace_back(piece);
        piecesOfWheel.push_back(prizePool[static_cast<std::size_t>(i)]);
    }
}

// ---- A spin

void WheelController::SpinWheelPaidOnClick() {
    shop::PlaySfx("PaidWheel");
    UpdateCoinText();
    TurnWheel(true);
}

// Only asks for the video. No spin is consumed and the wheel does not move here, so a video that
// is not shown costs the player nothing at this point.
void WheelController::SpinWheelRewardedOnClick() {
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::UseWheel, false);
}

// Starts one spin. The order matters: the guard comes first, then the count is taken, the buttons
// are blocked and the result is drawn, and only then does the routine start.
void WheelController::TurnWheel(bool isFree) {
    // A second turn while the wheel still turns would consume a spin for nothing.
    if (isStarted || piecesOfWheel.empty()) return;
    PlayerPreferences::Instance().ConsumePrize(isFree);
    // Both buttons stay off through the spin and the pop-up, until ClaimReward reaches ResetWheel.
    UpdateButtons(true);
    if (scaler) engine::ScaleTo(*scaler, 0, 0.25f);
    if (AnimationManager* anim = RootManager::animManager.get())
        anim->CallAfter([] { shop::PlaySfx("Spin"); }, 0.5f);
    // Gives 0, 1 or 2. SpinRoutine tells only 0 from the rest, so one spin in three uses the first
    // easing.
    randomChange = engine::Random::Range(0, 3);
    currentLerpRotationTime = 0;
    if (rewardImageHeader) rewardImageHeader->object().SetActive(true);
    int turns = engine::Random::Range(5, 8);
    int winner = GetWinnerIndex(engine::Random::Range(0.0f, 1.0f));
    // Whole turns plus the rest angle of the winner, all negative. With 5 turns and sector 2 this
    // is -(1800 + 180) = -1980; the remainder by 360 is -180, which SectorForAngle maps back to
    // sector 2.
    finalAngle = -(static_cast<float>(turns) * 360 - sectorsAngles[static_cast<std::size_t>(winner)]);
    isStarted = true;
    // isStarted has to be true before this, as it is the loop condition of the routine.
    StartRoutine(SpinRoutine());
}

// Stacks the chances into bands: below 0.04 a weapon, below 0.16 a skin, below 0.46 an upgrade,
// and money for the rest. So 0.1 gives a skin and 0.5 gives money. Money's share of 0.54 equals 3
// times moneyChance but is not computed from it, so raising another chance takes from money. The
// weapon band is not multiplied by weaponRewardCount, which fits a count of 1.
std::string WheelController::KindForDraw(float r) const {
    float weapon = weaponChance;
    float skin = weapon + skinChance * static_cast<float>(skinRewardCount);
    float upgrade = skin + upgradeChance * static_cast<float>(upgradeRewardCount);
    if (r < weapon) return "weapon";
    if (r < skin) return "skin";
    if (r < upgrade) return "upgrade";
    return MONEY;
}

// The bands already count both skins and both upgrades, so the whole share of a kind falls on its
// first sector; the second one is there to be seen.
int WheelController::GetWinnerIndex(float r) const {
    std::string kind = KindForDraw(r);
    for (std::size_t i = 0; i < piecesOfWheel.size(); ++i)
        if (piecesOfWheel[i].rewardType == kind) return static_cast<int>(i);
    // Every skin owned, every weapon unlocked or every upgrade at its maximum: the wheel holds none of
    // the drawn kind, and the money that stood in for it wins (the wheel always holds money).
    for (std::size_t i = 0; i < piecesOfWheel.size(); ++i)
        if (piecesOfWheel[i].rewardType == MONEY) return static_cast<int>(i);
    return 0;
}

// Moves the wheel once per fixed step from startAngle to finalAngle over maxLerpRotationTime. The
// prize is worked out from finalAngle, not from the rotation last drawn, so rounding in the
// animation cannot change it.
engine::Routine WheelController::SpinRoutine() {
    while (isStarted) {
        float t = currentLerpRotationTime / maxLerpRotationTime;
        // The first curve starts fast and brakes all the way; the second starts and ends gently.
        // Halfway through, at t = 0.5, the first has covered 0.75 of the way and the second 0.5.
        float eased = randomChange == 0 ? 1 - (1 - t) * (1 - t) : t * t * t * (t * (6 * t - 15) + 10);
        eased = std::clamp(eased, 0.0f, 1.0f);
        if (wheelParent)
            wheelParent->transform().SetLocalEulerAngles(
                {0, 0, startAngle + (finalAngle - startAngle) * eased});
        currentLerpRotationTime += engine::Time::kFixedStep;
        if (currentLerpRotationTime > maxLerpRotationTime) {
            currentLerpRotationTime = maxLerpRotationTime;
            // Ends the loop after this pass, so the award below is given once per spin.
            isStarted = false;
            // Drops the whole turns and keeps the sign of finalAngle, which is why SectorForAngle
            // deals in negative angles.
            startAngle = std::fmod(finalAngle, 360.0f);
            GiveAwardByAngle();
        }
        co_await engine::NextFixedStep{};
    }
}

// Inverse of sectorsAngles; a change to one needs the same change in the other. The angles are
// whole numbers that a float holds exactly, so the remainder is exact and truncation loses
// nothing. Sector 6 has two cases: its table angle is -360, but after the remainder a spin onto it
// rests at 0.
int WheelController::SectorForAngle(float angle) {
    switch (static_cast<int>(std::trunc(angle))) {
        case -90:
            return 0;
        case -135:
            return 1;
        case -180:
            return 2;
        case -225:
            return 3;
        case -270:
            return 4;
        case -315:
            return 5;
        case -360:
        case 0:
            return 6;
        case -45:
            return 7;
        default:
            return -1;
    }
}

void WheelController::GiveAwardByAngle() {
    int sector = SectorForAngle(startAngle);
    if (sector < 0 || sector >= static_cast<int>(piecesOfWheel.size())) {
        engine::Log::Error("There is no reward for this angle, please check angles");
        return;
    }
    // Kept in a member because ClaimReward needs it later, when the player presses the button.
    rewardIndex = sector;
    StartRoutine(RewardPopup());
}

engine::Routine WheelController::RewardPopup() {
    // A copy, because the routine waits below and must not depend on piecesOfWheel staying
    // unchanged meanwhile.
    const PieceFeatures prize = piecesOfWheel[static_cast<std::size_t>(rewardIndex)];
    if (confetiEffect) {
        // The confetti are made of the prize's own picture.
        if (prize.rewardIcon) {
            if (std::shared_ptr<const engine::Image> picture = engine::TextureFromSprite(*prize.rewardIcon)) {
                const engine::Material& base =
                    confetiEffect->material ? *confetiEffect->material : *engine::Material::DefaultParticle();
                // A new material is made from the base one, so setting the picture does not alter
                // the shared default particle material or whatever else uses the old one.
                auto made = std::make_shared<engine::Material>(base);
                made->SetTexture("_BaseMap", picture);
                confetiEffect->material = made;
            }
        }
        confetiEffect->Play();
    }
    co_await engine::WaitSeconds{0.1f};
    shop::PlaySfx("WonReward");
    if (rewardImagePopup) rewardImagePopup->sprite = prize.rewardIcon;
    // Upgrades, skins and weapons have an amount of 1 and show their name; money shows its number,
    // for example 5000.
    if (rewardTextPopup)
        rewardTextPopup->SetText(prize.rewardAmount == 1 ? prize.rewardName
                                                         : std::to_string(prize.rewardAmount));
    if (popupPanel) popupPanel->SetActive(true);
}

void WheelController::ClaimReward() {
    // Only a prize on show can be claimed, and only once.
    if (!popupPanel || !popupPanel->activeSelf()) return;
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(piecesOfWheel.size())) return;
    // Closed before anything is granted: a second click then fails the check above and cannot
    // grant the prize again.
    popupPanel->SetActive(false);
    const PieceFeatures prize = piecesOfWheel[static_cast<std::size_t>(rewardIndex)];
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    ShopManager* shopManager = RootManager::shopManager.get();
    GUIManager* gui = RootManager::uiManager.get();
    // The kind is found from rewardItemType alone: money first, then the name is tried as an
    // upgrade, a skin and a weapon. The first enumeration that knows the name wins, so a new
    // member must not share its name with a member of one tried earlier.
    if (prize.rewardItemType == MONEY) {
        prefs.AddCoin(prize.rewardAmount);
        if (moneySpawn && coinObject && canvas) shop::CoinBurst(*moneySpawn, *coinObject, *canvas);
    } else if (std::optional<UpgradeType> upgrade = ParseMember<UpgradeType>(prize.rewardItemType)) {
        if (gui) gui->CompleteUpgrade(*upgrade);
    } else if (std::optional<WeaponSkin> skin = ParseMember<WeaponSkin>(prize.rewardItemType)) {
        if (shopManager) {
            for (const GameAvailableItem& row : shopManager->availableSkinItems) {
                // The prize holds only the skin's name, so the row is looked up again to get the
                // uid the shop needs; the first match is used.
                if (row.skin != *skin) continue;
                shopManager->ItemBought(ShopItem(row.itemUID, ItemType::WeaponSkin), true);
                break;
            }
        }
    } else if (std::optional<WeaponType> weapon = ParseMember<WeaponType>(prize.rewardItemType)) {
        if (gui && shopManager) {
            for (const AvailableWeapon& row : gui->shopWeapons) {
                if (row.weaponType != *weapon) continue;
                shopManager->WeaponUnlocked(row.uid, true);
                break;
            }
        }
    }
    UpdateSpinsLeftText();
    // Undoes the shrinking to 0 that TurnWheel started.
    if (scaler) engine::ScaleTo(*scaler, 1, 0.25f);
    if (spinToWinText) {
        std::string text = engine::FormatText(
            "{0} {1} {2}!", {shop::Localized("you_won_text"), prize.rewardAmount, prize.rewardName});
        // The invitation to spin again is added only if a spin of either kind is left today.
        if (prefs.GetPrizeCount(true) > 0 || prefs.GetPrizeCount(false) > 0)
            text += "\n " + shop::Localized("spin_again_text");
        spinToWinText->richText = true;
        engine::Label* label = spinToWinText.get();
        engine::Tweens& tweens = engine::Tweens::Of(engine());
        // Stops a message still being typed from an earlier win, so that two tweens do not write
        // to the same label in turn.
        tweens.KillTarget(label);
        engine::TypeText(tweens, label, text, 1, [label](const std::string& s) { label->SetText(s); });
    }
    if (rewardImageHeader) rewardImageHeader->object().SetActive(false);
    // Comes last, after the grant: the new pool is then built from the new upgrade levels and
    // unlocked items, and the coin label shows the new balance. It also clears piecesOfWheel, from
    // which the prize was copied above.
    ResetWheel();
}

// Leaves the closing to the screen manager, which opened the wheel and keeps the reference to it.
void WheelController::Close() {
    if (GUIManager* gui = RootManager::uiManager.get()) gui->CloseLuckyWheel();
}

}  // namespace game::FortuneWheel
