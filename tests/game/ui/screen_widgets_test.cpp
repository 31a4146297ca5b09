// The self-running screen widgets: the icon carousel's order, the radial progress sprite's end, the
// modal pop-up shell's states, the tapping-finger hint and the coin icon that sits beside its price.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/coin_positioner.h"
#include "game/ui/icon_animation_controller.h"
#include "game/ui/pop_up_controller.h"
#include "game/ui/progress_controller.h"
#include "game/ui/tap_tap_controller.h"
#include "screens_fixture.h"

using namespace game;

namespace {

// Builds small widgets by hand from bare scene objects, wires their public fields, runs frames and
// checks what the widgets did to their sprites, materials, scales, states or positions. The
// fixture adds two builders for canvas and child objects to the frame stepping it inherits. Fields
// are assigned before the first frame runs, since the widgets act on them from then on. Checks
// placed straight after a call, with no frame between, pin down what must happen at once; those
// after a run cover the animation.
class ScreenWidgets : public test::ScreensFixture {
protected:
    // The RectTransform is added here, so callers can fetch it with GetComponent and use the
    // result without a null check.
    engine::SceneObject* UiObject(const char* name, engine::SceneObject* parent) {
        engine::SceneObject* o = engine().CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    engine::SceneObject* Canvas() {
        engine::SceneObject* canvas = engine().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return canvas;
    }
};

TEST_F(ScreenWidgets, TheCarouselShowsEveryIconInTurnAfterItsStartSprite) {
    engine::SceneObject* canvas = Canvas();
    engine::SceneObject* holder = UiObject("Carousel", canvas);
    engine::SceneObject* iconObject = UiObject("Icon", holder);
    auto* icon = iconObject->AddComponent<engine::UIImage>();
    auto start = std::make_shared<engine::Sprite>();
    // The start sprite is a separate object from the three icons, so the first swap shows up as a
    // change of pointer.
    icon->sprite = start;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    // The sprites are all default-built and differ only by address. This vector keeps them alive,
    // so the raw pointers compared below stay valid.
    for (int i = 0; i < 3; ++i) sprites.push_back(std::make_shared<engine::Sprite>());
    auto* carousel = holder->AddComponent<IconAnimationController>();
    carousel->availableIcons = sprites;
    carousel->icon = icon;

    std::vector<int> shown;
    const engine::Sprite* last = start.get();
    for (int frame = 0; frame < 60 * 13; ++frame) {
        Frames(1);
        // Records changes, not frames: an icon that stays up for many frames enters the list once.
        if (icon->sprite.get() == last) continue;
        last = icon->sprite.get();
        for (int i = 0; i < 3; ++i)
            if (last == sprites[static_cast<std::size_t>(i)].get()) shown.push_back(i);
    }
    // The order begins at index 1, and index 0 comes up after the last one. The exact list also
    // fixes the pace: six swaps in 780 frames, where a seventh would fail.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    // Each swap happens off to the side; the icon is back in the middle between them.
    EXPECT_NEAR(iconObject->GetComponent<engine::RectTransform>()->anchoredPosition.x, 0, 1);
}

TEST_F(ScreenWidgets, AProgressSpriteEndsOnlyWhileItShows) {
    engine::SceneObject* sprite = engine().CreateObject("Progress");
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    auto* progress = sprite->AddComponent<ProgressController>();
    progress->spriteRenderer = renderer;
    Frames(1);
    // It hid itself when it started: ending it now does nothing.
    ASSERT_FALSE(sprite->activeSelf());
    ASSERT_TRUE(progress->fillMaterial);
    progress->EndProgress();
    // The arc is still at 0, which shows that the call on a hidden sprite was ignored and did not
    // close it to 360.
    EXPECT_FLOAT_EQ(progress->fillMaterial->GetFloat(ProgressController::ARC_PROPERTY), 0);

    // Shown (as a screen would show it) and ended: the arc closes and the sprite shrinks away.
    sprite->SetActive(true);
    // A full scale is set by hand so that the final check sees a real shrink; a scale already at 0
    // would pass without one.
    sprite->transform().SetLocalScale(engine::Vec3(1));
    progress->EndProgress();
    // Read before another frame runs, so the arc has to close inside EndProgress itself, while the
    // shrink takes the time that follows.
    EXPECT_FLOAT_EQ(progress->fillMaterial->GetFloat(ProgressController::ARC_PROPERTY), 360);
    EXPECT_EQ(renderer->material.get(), progress->fillMaterial.get()) << "its own copy of the material";
    RunSeconds(0.35f);
    EXPECT_FALSE(sprite->activeSelf());
    EXPECT_NEAR(sprite->transform().localScale().x, 0, 1e-4f);
}

TEST_F(ScreenWidgets, APopUpShellRestoresTheStatesItFound) {
    Open(4);
    auto* gm = Make<GameplayManager>("GameplayManager");
    gm->SetEnabled(false);  // no level is built here
    // The pair in force before the pop-up opens, which is also the pair expected back after it
    // closes.
    struct Case {
        UIState ui;
        GameState game;
    };
    // Three different pairs are needed: a shell that went back to the main menu every time would
    // pass the first and fail the other two.
    for (const Case& c :
         {Case{UIState::MainMenu, GameState::MainMenu}, Case{UIState::InGame, GameState::InGame},
          Case{UIState::SuccessLevel, GameState::WinStage}}) {
        SCOPED_TRACE(ToString(c.ui));
        gui->UIStateOverride(c.ui, c.game);
        engine::SceneObject* popUp = UiObject("PopUp", &gui->object());
        // The colour is set before the shell is added, so the shell finds it on the image and can
        // keep it as defaultBgColor.
        popUp->AddComponent<engine::UIImage>()->color = {0.2f, 0.3f, 0.4f, 0.9f};
        auto* shell = popUp->AddComponent<PopUpController>();
        Frames(1);
        EXPECT_EQ(gui->guiActiveState, UIState::LevelMenu);
        EXPECT_EQ(gm->gameState, GameState::LevelMenu) << "the fighter's taps are off while it is open";
        EXPECT_EQ(shell->defaultBgColor, (engine::Color{0.2f, 0.3f, 0.4f, 0.9f}));

        shell->ClosePopUp();
        shell->ClosePopUp();  // a second tap while it goes changes nothing more
        // Both states are back before the next frame, while the object itself goes during that
        // frame.
        EXPECT_EQ(gui->guiActiveState, c.ui);
        EXPECT_EQ(gm->gameState, c.game);
        // The Ref turns false once the object is destroyed; the raw popUp pointer could not be
        // tested after that.
        engine::Ref<engine::SceneObject> gone(popUp);
        Frames(1);
        EXPECT_FALSE(gone);
    }
}

TEST_F(ScreenWidgets, TheTappingFingerPopsInAndTapsOverAndOver) {
    engine::SceneObject* hint = UiObject("Hint", Canvas());
    auto* finger = UiObject("Finger", hint)->AddComponent<engine::UIImage>();
    auto* flash = UiObject("Fx", hint)->AddComponent<engine::UIImage>();
    auto* caption = UiObject("Text", hint)->AddComponent<engine::Label>();
    auto* tapTap = hint->AddComponent<TapTapController>();
    tapTap->fingerImg = finger;
    tapTap->fingerFxImg = flash;
    tapTap->text = caption;
    Frames(1);
    EXPECT_FLOAT_EQ(flash->alpha(), 0);
    RunSeconds(0.2f);
    EXPECT_NEAR(hint->transform().localScale().x, 1, 1e-4f);
    // The flash lights at every tap: count the times it comes up over four seconds (a tap is 0.4 s).
    int flashes = 0;
    bool lit = false;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        // Counts the rise, not the lit frames: alphas of 0.95, 0.95, 0.5, 0.95 make two flashes.
        // lit must be updated after this test, or no rise would ever be seen.
        if (!lit && flash->alpha() > 0.9f) ++flashes;
        lit = flash->alpha() > 0.9f;
    }
    // 240 frames are four seconds, and 4 / 0.4 gives ten taps; one either way allows for where in
    // a tap the count starts.
    EXPECT_GE(flashes, 9);
    EXPECT_LE(flashes, 11);
    EXPECT_GT(caption->transform().localScale().x, 1.0f) << "the caption pulses";
}

TEST_F(ScreenWidgets, TheCoinIconSitsJustLeftOfItsPrice) {
    engine::SceneObject* canvas = Canvas();
    engine::SceneObject* panel = UiObject("Panel", canvas);
    // The panel and the price both have offsets, so a coin placed without regard to either would
    // miss the expected point.
    panel->GetComponent<engine::RectTransform>()->anchoredPosition = {40, -30};
    engine::SceneObject* priceObject = UiObject("Price", panel);
    auto* price = priceObject->AddComponent<engine::Label>();
    price->text = "1500";
    price->alignment = engine::TextAnchor::Center;
    priceObject->GetComponent<engine::RectTransform>()->sizeDelta = {300, 60};
    priceObject->GetComponent<engine::RectTransform>()->anchoredPosition = {20, 80};
    engine::SceneObject* coin = UiObject("Coin", panel);
    auto* positioner = coin->AddComponent<CoinPositioner>();
    positioner->snapToThis = price;
    Frames(2);

    // Layout is brought up to date by hand before the positions and the first character are read.
    engine().Get<engine::UI>().UpdateLayout();
    const engine::Vec3 at = priceObject->transform().position();
    const float left = price->firstCharacterPosition().x;
    const engine::Vec3 placed = coin->transform().position();
    // left is measured from the label's middle, so it is negative here. With left at -60 and the
    // price at x = 60, the coin belongs at -30 + 60 - 110 = -80.
    EXPECT_NEAR(placed.x, 0.5f * left + at.x - 110, 0.01f);
    EXPECT_NEAR(placed.y, at.y, 0.01f);
    // With left at 0 the half-width term above would vanish and the position check would no longer
    // prove that the coin follows the text.
    EXPECT_LT(left, 0) << "a centred price starts left of its middle";
}

}  // namespace
