/*
 * Gathers log entries through a listener into a bounded queue and shows them on a canvas built
 * when the screen is first made visible. Capture starts in Awake, so messages collect while the
 * screen is hidden. Update handles the toggle key and, while visible, rebuilds the label from a
 * queue snapshot each frame. OnDestroy ends the capture and destroys the canvas.
 */
#include "game/core/sdk/sdk_debug_screen.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/sdk/ui/overlay_widgets.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SdkDebugScreen::Awake() {
    object().MarkSurviveSceneLoad();
    // The listener may run on any thread that logs; it only touches the thread-safe queue it owns a share of.
    listener_ = engine::Log::AddListener([queue = messages_](const engine::LogEntry& entry) {
        char time[32];
        // Two decimals, cut to the buffer if longer: 12.346 becomes "12.35".
        std::snprintf(time, sizeof time, "%.2f", entry.realTime);
        queue->Enqueue(LogMessage{entry.level, time, engine::CutText(entry.text, MESSAGE_BYTES), ""});
    });
}

void SdkDebugScreen::OnDestroy() {
    // Zero stands for no listener, so a screen destroyed before Awake removes nothing.
    if (listener_) engine::Log::RemoveListener(listener_);
    listener_ = 0;
    if (canvas_) engine::Destroy(canvas_.get());
}

void SdkDebugScreen::Update() {
    auto* input = engine().FindService<engine::Input>();
    if (input && input->KeyPressed(TOGGLE_KEY)) SetVisible(!visible_);
    if (visible_ && label_) label_->SetText(Text());
}

std::string SdkDebugScreen::Text() const {
    std::string text;
    for (const LogMessage& m : messages_->GetReadOnlyCollection()) {
        if (!text.empty()) text += "\n";
        text += "[" + m.Time + "] " + engine::LogLevelName(m.LogType) + ": " + m.Condition;
    }
    return text;
}

void SdkDebugScreen::SetVisible(bool visible) {
    visible_ = visible;
    // Hiding a screen that was never shown builds nothing. If the canvas has been destroyed
    // elsewhere, its handle reads null and the next show builds a new one.
    if (visible && !canvas_) Build();
    if (canvas_) canvas_->SetActive(visible);
}

void SdkDebugScreen::Build() {
    namespace ui = engine::sdkui;
    engine::SceneObject* canvas = ui::MakeOverlayCanvas(engine(), "SdkDebugLog", SORTING_ORDER);
    ui::AddImage(ui::AddFill(canvas, "Backdrop"), {0, 0, 0, 0.75f}, false);
    engine::Label* label =
        ui::AddLabel(ui::AddFill(canvas, "Messages", 16), "", 18, engine::TextAnchor::BottomLeft);
    canvas_ = canvas;
    label_ = label;
}

}  // namespace game
