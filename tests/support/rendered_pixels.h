#pragma once
// Reading a rendered picture back in the rendered tests: a pixel at a render point, how many pixels of
// a screen rectangle pass a colour test, a UI object's rectangle on screen, and the picture written to
// RECOIL_SHOTS=DIR when that is set (to look at what a test saw).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/image.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace test {

struct Rgb {
    int r, g, b;
};

// Pixel at render point (x, y from the bottom).
inline Rgb At(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Pixels in a rectangle (render pixels from the bottom-left) that pass a test.
template <class Test>
int CountIn(const engine::Image& img, const engine::UIRect& r, Test test) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(img.height, static_cast<int>(r.yMax()));
         ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(img.width, static_cast<int>(r.xMax()));
             ++x)
            if (test(At(img, x, y))) ++n;
    return n;
}

inline engine::UIRect ScreenRect(engine::SceneObject* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenRect() : engine::UIRect{};
}

inline void Shoot(engine::Renderer& renderer, const char* name) {
    const char* dir = std::getenv("RECOIL_SHOTS");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    renderer.Screenshot((std::filesystem::path(dir) / name).string());
}

}  // namespace test
