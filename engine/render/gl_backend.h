#pragma once
// The OpenGL 3.3 core backend (libepoxy): draws into an off-screen picture at the render resolution
// and shows it scaled to fit the window.
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

class Window;

// Null (with `error` set) when the context lacks what the renderer needs.
std::unique_ptr<RenderBackend> CreateGlBackend(Window& window, std::string& error);

}  // namespace engine
