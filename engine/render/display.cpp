/*
 * Works out the resolution the world is drawn at and where that picture sits in the window.
 */
#include "engine/render/display.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size2 RenderResolutionFor(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {REFERENCE_RENDER_WIDTH, REFERENCE_RENDER_WIDTH * 2};
    // The game's own rule, in single precision on purpose: 1170 x 2532 gives 1558, not 1558.15 rounded.
    float aspect = static_cast<float>(windowHeight) / static_cast<float>(windowWidth);
    float height = aspect * static_cast<float>(REFERENCE_RENDER_WIDTH);
    // Capped before the cast, since a very narrow window could give a height too large for an int.
    int h = static_cast<int>(std::min(height, 16384.0f));
    return {REFERENCE_RENDER_WIDTH, std::max(1, h)};
}

PixelRect FitInside(Size2 content, Size2 window) {
    if (content.width <= 0 || content.height <= 0 || window.width <= 0 || window.height <= 0) {
        return {0, 0, std::max(0, window.width), std::max(0, window.height)};
    }
    // The tighter axis sets the scale: 720 x 1440 in a 1000 x 1000 window gives 500 x 1000 at x =
    // 250, y = 0.
    double scale = std::min(static_cast<double>(window.width) / content.width,
                            static_cast<double>(window.height) / content.height);
    int w = std::max(1, static_cast<int>(std::lround(content.width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(content.height * scale)));
    w = std::min(w, window.width);
    h = std::min(h, window.height);
    return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

}  // namespace engine
