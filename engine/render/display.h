#pragma once
// Display facts and settings: the window's size and safe area, and the resolution the world is drawn
// at before it is scaled to the window. The game asks for a 720-pixel-wide resolution whose height
// follows the window's aspect; screen points (pointer, cameras) are in render-resolution pixels with
// the origin at the bottom-left corner.
#include "engine/core/math.h"

namespace engine {

constexpr int REFERENCE_RENDER_WIDTH = 720;
constexpr int DEFAULT_TARGET_FRAME_RATE = 60;

enum class Orientation { Portrait, Landscape };

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct Size2 {
    int width = 0, height = 0;
    bool operator==(const Size2&) const = default;
};

// 720 wide; height = (windowHeight / windowWidth) x 720 in single precision, truncated. Never zero.
Size2 RenderResolutionFor(int windowWidth, int windowHeight);

// Where a picture of `content` size lands inside a window of `window` size when scaled to fit with the
// aspect kept (centred, letterboxed). Window pixels, origin at the bottom-left.
PixelRect FitInside(Size2 content, Size2 window);

struct ScreenInfo {
    Size2 size{450, 900};                // window pixels
    PixelRect safeArea{0, 0, 450, 900};  // window pixels, origin at the bottom-left
    bool safeAreaOverridden = false;     // set by --safe-area: kept across resizes
    Orientation orientation() const {
        return size.height >= size.width ? Orientation::Portrait : Orientation::Landscape;
    }
};

struct DisplaySettings {
    bool vsync = true;
    int targetFrameRate = DEFAULT_TARGET_FRAME_RATE;  // <= 0: unpaced (vsync alone, or as fast as possible)
};

}  // namespace engine
