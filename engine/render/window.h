#pragma once
// Window: the SDL window with its OpenGL 3.3 core context. Tracks the facts the loop needs from the
// window system: size, focus, minimised, close requested. Events come in through HandleEvent (the
// app's event pump hands every SDL event to the window and to input).
#include <memory>
#include <string>

#include "engine/render/display.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Recoil";
    int width = 450;
    int height = 900;
    bool resizable = true;
    bool hidden = false;  // for tests that only read pictures back
    bool vsync = true;
};

class Window {
public:
    // Opens the window and its GL context; null (with `error` set) when either fails.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void HandleEvent(const SDL_Event& event);
    // Drawable size in pixels (never zero: the last non-zero size while minimised).
    Size2 size() const { return size_; }
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    void MakeCurrent();
    void SwapBuffers();
    bool SetVSync(bool on);
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    void RefreshSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Size2 size_{450, 900};
    bool focused_ = true;
    bool minimized_ = false;
    bool closeRequested_ = false;
};

}  // namespace engine
