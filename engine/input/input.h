#pragma once
// Input: taps, the pointer and keys, as an engine service. A tap is a left mouse button press, a
// touch going down, or the space key. Positions are render-resolution pixels from the bottom-left
// corner (the same space as Camera::ScreenPointToRay). Everything that happens between two frames
// is seen by the whole of the next frame: it is latched in OnFrameStart, before any update.
//
// Sources: window events handed in by the app's event pump (HandleEvent), injected taps and keys
// (tests), and a replayed script (`--input FILE`, see README.md).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/input/input_script.h"
#include "engine/input/key.h"

union SDL_Event;

namespace engine {

class Input : public Service {
public:
    // The input of the current engine (added on first use).
    static Input& Get();

    int order() const override { return -100; }  // before every other service
    void OnFrameStart(Engine& engine) override;

    // ---- This frame
    bool tapped() const { return !taps_.empty(); }
    int tapCount() const { return static_cast<int>(taps_.size()); }
    // Where this frame's first tap was (the pointer position when there was none).
    Vec2 tapPosition() const { return taps_.empty() ? pointer_ : taps_.front(); }
    const std::vector<Vec2>& taps() const { return taps_; }
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    // Went down this frame / is down now.
    bool KeyPressed(Key key) const;
    bool KeyHeld(Key key) const;

    // ---- Feeding (effective at the next frame start)
    void HandleEvent(const SDL_Event& event);
    // Maps window pixels (from the top-left) to render pixels; touches arrive as fractions of the
    // window, hence its size.
    void SetPointerMapping(std::function<Vec2(Vec2 windowPixel)> mapping, Vec2 windowSize);
    // Taps from scripts without a position land in the middle of this picture.
    void SetRenderSize(Vec2 size) { renderSize_ = size; }
    void InjectTap(Vec2 renderPoint);
    void InjectKey(Key key);
    void InjectPointer(Vec2 renderPoint);
    // Lets go of everything held (focus lost).
    void ReleaseAll();

    // ---- Scripted input
    // A script of taps for a long run is a few kilobytes; anything near this is not a script.
    static constexpr std::size_t MAX_SCRIPT_BYTES = 4 << 20;
    // Replays the script from the next frame on, by frame number (Time::frameCount). False, logged,
    // when the file is missing, is not a regular file or is larger than MAX_SCRIPT_BYTES; bad lines
    // are logged and skipped.
    bool LoadScript(const std::string& file);
    void UseScript(InputScript script);
    bool scriptFinished() const { return nextScriptEvent_ >= script_.events.size(); }

private:
    Vec2 MapWindow(Vec2 windowPixel) const;
    void Press(Key key);

    std::vector<Vec2> taps_;
    std::vector<Vec2> pendingTaps_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pendingPressed_{};
    Vec2 pointer_{0, 0};
    Vec2 pendingPointer_{0, 0};
    bool pointerHeld_ = false;
    bool pendingHeld_ = false;
    std::function<Vec2(Vec2)> mapping_;
    Vec2 windowSize_{450, 900};
    Vec2 renderSize_{720, 1440};
    InputScript script_;
    std::size_t nextScriptEvent_ = 0;
};

}  // namespace engine
