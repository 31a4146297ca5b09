#pragma once
// A headless engine at the reference resolution with the SDK stand-in drawn by the window presenters,
// and helpers that tap widgets through the real input and UI routing.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/ui/window_ad_presenter.h"
#include "engine/sdk/ui/window_presenters.h"
#include "engine/sdk/ui/window_privacy_presenter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"

class SdkUiTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    SdkUiTest() {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine.Get<engine::Renderer>().SetResolution(720, 1440);
        engine::SdkOptions options;
        options.initDelaySeconds = 0;
        sdk = &engine.AddService<engine::Sdk>(engine, options);
        engine::AdSettings settings;
        settings.interstitialGamesBeforeFirst = 0;
        settings.interstitialMinSecondsBetween = 0;
        settings.interstitialCountdownSeconds = 2;
        settings.rewardedCountdownSeconds = 3;
        settings.bannerHeight = 50;
        sdk->SetAdSettings(settings);
        engine::InstallWindowPresenters(engine, *sdk);
    }

    engine::WindowAdPresenter& ads() { return dynamic_cast<engine::WindowAdPresenter&>(sdk->adPresenter()); }

    void Frame() { engine.Step(FRAME); }
    // Steps frames until `seconds` of real time have passed.
    void RunFor(float seconds) {
        int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }
    static engine::Vec2 Centre(engine::Component* c) {
        return c->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    // One frame with `count` taps at the point.
    void TapAt(engine::Vec2 point, int count = 1) {
        for (int i = 0; i < count; ++i) engine::Input::Get().InjectTap(point);
        Frame();
    }
    void Tap(engine::Component* widget, int count = 1) { TapAt(Centre(widget), count); }

    engine::Engine engine;
    engine::Sdk* sdk = nullptr;
};
