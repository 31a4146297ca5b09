/*
 * Gathers window events, injected input and scripted events into pending fields, then hands them
 * to the frame in one step. HandleEvent and the Inject calls fill the pending side; OnFrameStart
 * plays the script's due events into that same side before copying it to the fields the per-frame
 * queries read. Key holds are the exception: events write held_ directly, so KeyHeld can change
 * between two frame starts. Window positions go through MapWindow, while injected points are taken
 * as render pixels already.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Letters and digits map by offset, which relies on Key listing them in the same unbroken order as
// SDL: SDLK_c lies 2 after SDLK_a, so it gives Key::A + 2, Key::C. A keycode not handled here
// becomes Key::None, which HandleEvent ignores.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

std::size_t Index(Key k) {
    return static_cast<std::size_t>(k);
}

}  // namespace

Input& Input::Get() {
    return Engine::Current().Get<Input>();
}

// The range test comes first so that None, Count or a stray value answers false instead of
// indexing outside the array.
bool Input::KeyPressed(Key key) const {
    return key > Key::None && key < Key::Count && pressed_[Index(key)];
}
bool Input::KeyHeld(Key key) const {
    return key > Key::None && key < Key::Count && held_[Index(key)];
}

void Input::OnFrameStart(Engine& engine) {
    // The script's events for this frame join whatever the window reported since the last frame.
    std::int64_t frame = engine.time().frameCount;
    // Events are sorted by frame, so the cursor can stop at the first one that lies ahead. With a
    // script loaded during frame 10 and events at 3, 11 and 15, frame 11 steps over 3, plays 11
    // and stops at 15.
    while (nextScriptEvent_ < script_.events.size() && script_.events[nextScriptEvent_].frame <= frame) {
        const InputScriptEvent& e = script_.events[nextScriptEvent_++];
        if (e.frame < frame) continue;  // frames already past when the script was loaded
        switch (e.kind) {
            case InputScriptEvent::Kind::Tap:
                InjectTap(e.hasPosition ? e.position : renderSize_ * 0.5f);
                break;
            case InputScriptEvent::Kind::Key:
                InjectKey(e.key);
                break;
            case InputScriptEvent::Kind::Quit:
                engine.RequestQuit();
                break;
        }
    }
    // After the swap the pending list holds the previous frame's taps, so it must be cleared or
    // they would come back a frame later. Swapping also reuses the memory of both lists.
    taps_.swap(pendingTaps_);
    pendingTaps_.clear();
    pressed_ = pendingPressed_;
    pendingPressed_.fill(false);
    // Pointer position and hold are copied but not reset, since they last until an event changes
    // them. A press and release between two frames therefore shows as a tap with pointerHeld()
    // false.
    pointer_ = pendingPointer_;
    pointerHeld_ = pendingHeld_;
}

void Input::Press(Key key) {
    if (key <= Key::None || key >= Key::Count) return;
    pendingPressed_[Index(key)] = true;
}

// Moves the pointer as well, so a later Space lands its tap at this point. The pointer does not
// count as held.
void Input::InjectTap(Vec2 renderPoint) {
    pendingTaps_.push_back(renderPoint);
    pendingPointer_ = renderPoint;
}

// Gives a press without a hold: held_ is untouched, so KeyHeld does not report an injected key.
void Input::InjectKey(Key key) {
    Press(key);
    if (key == Key::Space) pendingTaps_.push_back(pendingPointer_);
}

void Input::InjectPointer(Vec2 renderPoint) {
    pendingPointer_ = renderPoint;
}

// KeyHeld turns false at once, pointerHeld() only at the next frame start. Taps and presses
// already pending are still delivered.
void Input::ReleaseAll() {
    held_.fill(false);
    pendingHeld_ = false;
}

void Input::SetPointerMapping(std::function<Vec2(Vec2)> mapping, Vec2 windowSize) {
    mapping_ = std::move(mapping);
    windowSize_ = windowSize;
}

// Window y grows downwards and render y upwards, hence the flip in the fallback. With the default
// sizes, window point (225, 225) becomes x = 225 * 720 / 450 = 360 and y = (900 - 225) * 1440 /
// 900 = 1080.
Vec2 Input::MapWindow(Vec2 p) const {
    if (mapping_) return mapping_(p);
    // Without a mapping the window is taken to be the render picture.
    return {p.x * renderSize_.x / windowSize_.x, (windowSize_.y - p.y) * renderSize_.y / windowSize_.y};
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse presses; the finger event counts, not those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pendingPointer_ = MapWindow({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            pendingTaps_.push_back(pendingPointer_);
            pendingHeld_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pendingHeld_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pendingPointer_ = MapWindow({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
            pendingPointer_ = MapWindow({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y});
            pendingTaps_.push_back(pendingPointer_);
            pendingHeld_ = true;
            break;
        case SDL_FINGERMOTION:
            pendingPointer_ = MapWindow({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y});
            break;
        case SDL_FINGERUP:
            pendingHeld_ = false;
            break;
        case SDL_KEYDOWN: {
            Key k = KeyFromSdl(e.key.keysym.sym);
            if (k == Key::None) break;
            // Set before the repeat test, so a key still down after ReleaseAll counts as held
            // again at its next repeat. A repeat is never a new press or tap.
            held_[Index(k)] = true;
            if (e.key.repeat) break;
            Press(k);
            if (k == Key::Space) pendingTaps_.push_back(pendingPointer_);
            break;
        }
        case SDL_KEYUP: {
            Key k = KeyFromSdl(e.key.keysym.sym);
            if (k != Key::None) held_[Index(k)] = false;
            break;
        }
        default:
            break;
    }
}

// A file that cannot be read leaves the current script in place, because UseScript is reached only
// after a successful read.
bool Input::LoadScript(const std::string& file) {
    std::string text, error;
    switch (ReadRegularFile(file, MAX_SCRIPT_BYTES, text, error)) {
        case FileRead::Missing:
            Log::Error("Input: cannot read the input script " + file + ": there is no such file");
            return false;
        case FileRead::Refused:
            Log::Error("Input: cannot read the input script " + file + ": it " + error);
            return false;
        case FileRead::Ok:
            break;
    }
    InputScript script = ParseInputScript(text, file);
    for (const std::string& err : script.errors) Log::Error("Input: " + err + " (line skipped)");
    UseScript(std::move(script));
    return true;
}

// Expects events in frame order, as ParseInputScript leaves them; an out-of-order event would wait
// behind a later one and then be skipped as past.
void Input::UseScript(InputScript script) {
    script_ = std::move(script);
    nextScriptEvent_ = 0;
}

}  // namespace engine
