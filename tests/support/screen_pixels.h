#pragma once
// Reading a rendered picture back in screen terms: a pixel at a render point, how many pixels of a
// rectangle pass a colour test, a UI object's rectangle on screen, and RECOIL_SHOTS=DIR to keep a
// picture for a person to look at.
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

inline bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.g < 235 && c.b < 120;
}
inline bool White(Rgb c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}
// Light grey to white: text that is fading in and out.
inline bool Light(Rgb c) {
    return c.r > 120 && c.g > 120 && c.b > 120 && std::abs(c.r - c.b) < 30;
}
inline bool Green(Rgb c) {
    return c.g > 170 && c.r < 140 && c.b < 170;
}
inline bool Teal(Rgb c) {
    return c.r < 110 && c.g > 150 && c.b > 140;
}
inline bool Red(Rgb c) {
    return c.r > 180 && c.g < 120 && c.b < 140;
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
