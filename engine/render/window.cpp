/*
 * Opens an SDL window with an OpenGL context and keeps its size, focus, minimised and close state
 * current from events. Open hands back a window only once both the window and its context exist,
 * so the other methods use the handles unchecked. HandleEvent turns SDL events into that state,
 * and size changes go through RefreshSize, which asks SDL for the drawable size.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both calls below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    // Returning early destroys w; its destructor skips whichever handles are still null.
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->SetVSync(options.vsync);
    w->RefreshSize();
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A zero size is dropped and the last good one kept, so code dividing by width or height stays
    // valid.
    if (w > 0 && h > 0) size_ = {w, h};
}

void Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        closeRequested_ = true;
        return;
    }
    // SDL_QUIT belongs to no window and is handled above; window events carry an id, and those of
    // other windows are ignored.
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            // The size may have changed while minimised, so it is read again.
            RefreshSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        default:
            break;
    }
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}
void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

bool Window::SetVSync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Log::Info(std::string("Window: cannot switch vertical sync ") + (on ? "on" : "off") + ": " +
                  SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
