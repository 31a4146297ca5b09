#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Texture coordinates of a sprite's rectangle with v = 0 at the bottom of the texture.
void SpriteUv(const Sprite* s, Vec2& uvMin, Vec2& uvMax) {
    if (!s) {
        uvMin = {0, 0};
        uvMax = {1, 1};
        return;
    }
    Vec4 r = s->uvRect();  // u0, v0 (top), u1, v1 (bottom), v from the top
    uvMin = {r.x, 1.0f - r.w};
    uvMax = {r.z, 1.0f - r.y};
}

Vec2 UvAt(Vec2 p, const UIRect& r, Vec2 uvMin, Vec2 uvMax) {
    Vec2 f = (p - r.min()) / glm::max(r.size(), Vec2(1e-6f));
    return uvMin + f * (uvMax - uvMin);
}

}  // namespace

std::shared_ptr<const Image> UIImage::texture() const {
    return sprite ? sprite->image : nullptr;
}

float UIImage::preferredWidth() {
    return sprite ? static_cast<float>(sprite->width()) : -1;
}
float UIImage::preferredHeight() {
    return sprite ? static_cast<float>(sprite->height()) : -1;
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

void UIImage::Populate(UIMeshBuilder& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UIRect r = rt->rect();
    Vec2 uvMin, uvMax;
    SpriteUv(sprite.get(), uvMin, uvMax);
    Color c = shownColor();
    switch (type) {
        case ImageType::Sliced:
            if (sprite && sprite->border != Vec4(0)) {
                PopulateSliced(out, r, uvMin, uvMax, c);
                return;
            }
            break;
        case ImageType::Filled:
            PopulateFilled(out, r, uvMin, uvMax, c);
            return;
        case ImageType::Simple:
            break;
    }
    out.Quad(r.min(), r.max(), uvMin, uvMax, c);
}

void UIImage::PopulateSliced(UIMeshBuilder& out, const UIRect& r, Vec2 uvMin, Vec2 uvMax, Color c) {
    const Sprite& s = *sprite;
    // Border in canvas pixels: sprite pixels at 100 per unit, thinner with a larger multiplier.
    float k = (100.0f / std::max(1e-3f, s.pixelsPerUnit)) / std::max(1e-3f, pixelsPerUnitMultiplier);
    float left = s.border.x * k, bottom = s.border.y * k, right = s.border.z * k, top = s.border.w * k;
    // Borders wider than the rectangle shrink in proportion.
    if (left + right > r.width && left + right > 0) {
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float w = static_cast<float>(std::max(1, s.width())), h = static_cast<float>(std::max(1, s.height()));
    Vec2 du = (uvMax - uvMin);
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float us[4] = {uvMin.x, uvMin.x + du.x * s.border.x / w, uvMax.x - du.x * s.border.z / w, uvMax.x};
    float vs[4] = {uvMin.y, uvMin.y + du.y * s.border.y / h, uvMax.y - du.y * s.border.w / h, uvMax.y};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) continue;
            out.Quad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, {us[xi], vs[yi]}, {us[xi + 1], vs[yi + 1]},
                     c);
        }
    }
}

void UIImage::PopulateFilled(UIMeshBuilder& out, const UIRect& r, Vec2 uvMin, Vec2 uvMax, Color c) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(f > 0)) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int a = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 lo = r.min(), hi = r.max();
        if (fillOrigin == 1) {
            lo[a] = hi[a] - r.size()[a] * f;
        } else {
            hi[a] = lo[a] + r.size()[a] * f;
        }
        out.Quad(lo, hi, UvAt(lo, r, uvMin, uvMax), UvAt(hi, r, uvMin, uvMax), c);
        return;
    }
    // Radial: a fan from the centre over the part of the rectangle the sweep covers. Between the
    // corners the rectangle's edge is straight, so the start, the corners and the end are enough.
    Vec2 centre = r.center();
    Vec2 half = r.size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    static const float START[4] = {-90, 0, 90, 180};
    float start = START[std::clamp(fillOrigin, 0, 3)] * kDegToRad;
    float sweep = f * 2.0f * 3.14159265358979f;
    float dir = fillClockwise ? -1.0f : 1.0f;
    auto edgePoint = [&](float angle) {
        Vec2 d(std::cos(angle), std::sin(angle));
        float tx = std::abs(d.x) > 1e-7f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-7f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    // Corner angles measured along the sweep from its start, in [0, 2 pi).
    float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                             std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    std::vector<float> steps{0.0f};
    const float twoPi = 2.0f * 3.14159265358979f;
    for (float ca : cornerAngles) {
        float rel = std::fmod((ca - start) * dir + 2 * twoPi, twoPi);
        if (rel > 1e-6f && rel < sweep) steps.push_back(rel);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    std::vector<Vec2> pts{centre}, uvs{UvAt(centre, r, uvMin, uvMax)};
    for (float s : steps) {
        Vec2 p = edgePoint(start + dir * s);
        pts.push_back(p);
        uvs.push_back(UvAt(p, r, uvMin, uvMax));
    }
    // Fans wind one way; the backend draws both sides of UI geometry.
    out.Fan(pts.data(), uvs.data(), static_cast<int>(pts.size()), c);
}

}  // namespace engine
