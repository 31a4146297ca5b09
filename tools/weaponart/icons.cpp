/*
 * Photographs the finished weapon templates and writes the pictures as PNG files: a coloured icon
 * and a white silhouette per gun, or one contact sheet. Both entry points open a Studio, place
 * guns in front of its camera and call Shoot, which recovers transparency from two renders. Icons
 * are then cropped and scaled by FitSquare and outlined, while the sheet is laid over grey.
 * Templates and skin materials are loaded from the resource tree, so they must have been written
 * there first, and a window must be available to render into.
 */
#include "tools/weaponart/icons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/image.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/combat/weapon.h"
#include "game/shop/game_available_item.h"
#include "tools/weaponart/gun_models.h"
#include "tools/weaponart/skins.h"

namespace weaponart {

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// A window of `width` x `height` render pixels with a camera looking at the gun's side (barrel to the
// right) and a key light from the upper front.
struct Studio {
    // Owns the scene: camera, light and guns are raw pointers into it and must not be used after
    // the Studio is gone.
    engine::Engine engine;
    // Null until Open has succeeded; Shoot and the callers' zoom settings rely on it.
    engine::Camera* camera = nullptr;

    bool Open(const fs::path& assets, int width, int height) {
        engine::Log::SetQuiet(true);
        // The root has to be set before Gun or a material load, since those use paths relative to
        // it.
        engine.Get<engine::Assets>().SetRoot(assets);
        engine::Renderer& renderer = engine.Get<engine::Renderer>();
        engine::WindowOptions w;
        w.title = "weaponart";
        w.width = width;
        w.height = height;
        w.resizable = false;
        std::string error;
        if (!renderer.OpenWindow(w, error)) {
            std::fprintf(stderr, "weaponart: no window (%s); run it under scripts/with-xvfb.sh\n",
                         error.c_str());
            return false;
        }
        // Renders at the window's own size, so the pixels read back match the width and height
        // asked for.
        renderer.SetResolution(width, height);
        renderer.ambientColor = {0.55f, 0.55f, 0.6f, 1};
        engine::SceneObject* cam = engine.CreateObject("Camera");
        // From x = 10, turned by -90 degrees, the camera looks along -x with +z to its right.
        // Being orthographic, it draws guns at the same scale whatever their distance.
        cam->transform().SetPosition({10, 0, 0});
        cam->transform().SetEulerAngles({0, -90, 0});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        engine::SceneObject* key = engine.CreateObject("Key");
        key->transform().SetEulerAngles({40, -120, 0});
        auto* light = key->AddComponent<engine::Light>();
        light->type = engine::LightType::Directional;
        light->intensity = 1;
        return true;
    }

    // A yaw of 0 shows the exact side view; other values turn the gun about the vertical. The gun
    // has no parent and stays in the scene until the caller destroys it or the Studio ends.
    engine::SceneObject* Gun(const std::string& name, Vec3 position, float yaw) {
        auto tmpl = engine.Get<engine::Assets>().LoadTemplate("Prefabs/Player/Guns/" + name);
        engine::SceneObject* gun = engine::Instantiate(*tmpl, nullptr);
        gun->transform().SetPosition(position);
        gun->transform().SetEulerAngles({0, yaw, 0});
        // Trails would smear the picture while the gun is placed.
        for (auto* trail : gun->GetComponentsInChildren<engine::TrailRenderer>(true)) trail->visible = false;
        return gun;
    }

    // The picture over a black and over a white background: colour and coverage of every pixel.
    engine::Image Shoot() {
        engine::Image black, white;
        // The scene must look the same in both passes, although time moves on by a few steps: any
        // difference between the pictures is read as transparency.
        for (int pass = 0; pass < 2; ++pass) {
            camera->backgroundColor = pass == 0 ? engine::Color::Black() : engine::Color::White();
            for (int i = 0; i < 2; ++i) {
                engine.Step(1.0f / 60);
                engine.Render();
            }
            engine.Get<engine::Renderer>().ReadPixels(pass == 0 ? black : white);
        }
        engine::Image out = black;
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            int spread = 0;
            // A pixel with coverage a and colour C gives a*C on black and a*C + (1-a)*255 on
            // white, so the difference holds only the coverage. With 120 and 222 in all channels
            // the spread is 306, alpha is 1 - 306/765 = 0.6 and the colour is 120 / 0.6 = 200.
            for (int c = 0; c < 3; ++c) spread += white.rgba[i + c] - black.rgba[i + c];
            float alpha = std::clamp(1.0f - spread / (3 * 255.0f), 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                // Below about one step of 255 there is no usable colour, and the test also avoids
                // dividing by zero.
                float v = alpha > 0.004f ? black.rgba[i + c] / alpha : 0;
                out.rgba[i + c] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
            }
            out.rgba[i + 3] = static_cast<std::uint8_t>(alpha * 255 + 0.5f);
        }
        return out;
    }
};

// The covered part of `img`, scaled to fit `size` x `size` with a margin, box-filtered.
engine::Image FitSquare(const engine::Image& img, int size, float margin) {
    // The box starts inside out, so the first covered pixel sets all four edges. Pixels with an
    // alpha of 8 or less do not count, which keeps faint specks from widening the crop.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    engine::Image out;
    out.width = out.height = size;
    out.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    // Nothing was covered: the result is a fully transparent square, and the scale below is never
    // computed from an empty box.
    if (x1 < x0) return out;
    float w = static_cast<float>(x1 - x0 + 1), h = static_cast<float>(y1 - y0 + 1);
    // The longer side decides, so the shape is not distorted. A crop of 900 x 300 into size 200
    // with margin 0.05 gives 180 / 900 = 0.2; it becomes 180 x 60, with ox = 10 and oy = 70.
    float scale = (size * (1 - 2 * margin)) / std::max(w, h);  // output pixels per source pixel
    float ox = (size - w * scale) / 2, oy = (size - h * scale) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The source rectangle under this output pixel, averaged with premultiplied alpha.
            float sx0 = x0 + (x - ox) / scale, sx1 = x0 + (x + 1 - ox) / scale;
            float sy0 = y0 + (y - oy) / scale, sy1 = y0 + (y + 1 - oy) / scale;
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = static_cast<int>(std::floor(sy0)); sy < static_cast<int>(std::ceil(sy1)); ++sy) {
                for (int sx = static_cast<int>(std::floor(sx0)); sx < static_cast<int>(std::ceil(sx1));
                     ++sx) {
                    // Counted before the bounds test on purpose of the average: samples outside
                    // the image act as transparent and soften the edge alpha.
                    ++n;
                    if (sx < 0 || sy < 0 || sx >= img.width || sy >= img.height) continue;
                    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
                    float a = p[3] / 255.0f;
                    // Weighting by alpha keeps the black of empty pixels from darkening the gun's
                    // edges; the division by sum[3] below takes the weight out again.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            }
            if (n == 0 || sum[3] <= 0) continue;
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(std::clamp(sum[c] / sum[3], 0.0f, 255.0f));
            q[3] = static_cast<std::uint8_t>(std::clamp(sum[3] / n * 255, 0.0f, 255.0f));
        }
    }
    return out;
}

// A dark rim `radius` pixels wide around the covered part, behind it, so the icon reads on any panel.
engine::Image Outlined(const engine::Image& img, int radius) {
    // Reads come from `img` and writes go to `out`. Working in place would let fresh rim pixels
    // spread the rim further.
    engine::Image out = img;
    auto alphaAt = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
        return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
    };
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // The strongest alpha within a disc around the pixel, so the rim has round corners and
            // inherits the soft edge of the picture.
            int rim = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius) rim = std::max(rim, alphaAt(x + dx, y + dy));
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            float a = q[3] / 255.0f, r = rim / 255.0f;
            // The picture laid over the rim. With a = 0.5, r = 1 and a red of 200, the alpha
            // becomes 1 and the red (200 * 0.5 + 24 * 0.5) / 1 = 112.
            float outA = a + r * (1 - a);
            if (outA <= 0) continue;
            const float dark[3] = {24, 26, 32};
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>((q[c] * a + dark[c] * r * (1 - a)) / outA);
            q[3] = static_cast<std::uint8_t>(outA * 255 + 0.5f);
        }
    }
    return out;
}

// Turns all pixels white, the empty ones too, and leaves alpha alone, so the shape lives in the
// alpha channel only.
engine::Image Silhouette(const engine::Image& img) {
    engine::Image out = img;
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    return out;
}

}  // namespace

// Stops at the first file that cannot be written and returns false; icons written before that stay
// on disk.
bool WriteIcons(const fs::path& assets, int size) {
    Studio studio;
    const int render = 1024;
    if (!studio.Open(assets, render, render)) return false;
    studio.camera->orthographicSize = 1.3f;
    fs::path folder = assets / "Canvas/WeaponIcons";
    fs::create_directories(folder);
    for (const GunModel& g : GunModels()) {
        engine::SceneObject* gun = studio.Gun(g.name, {0, 0, -0.1f}, 0);
        // Each gun is scaled to fill its own square, so icons do not show how large the guns are
        // relative to each other.
        engine::Image picture = FitSquare(studio.Shoot(), size, 0.05f);
        // The rim grows with the icon but is at least 2 pixels: size 256 gives 3, size 128 gives 1
        // and is raised to 2. The margin left by FitSquare is the room it grows into.
        if (!engine::WritePng((folder / (g.name + "Colored.png")).string(),
                              Outlined(picture, std::max(2, size / 80))))
            return false;
        if (!engine::WritePng((folder / (g.name + ".png")).string(), Silhouette(picture))) return false;
        // Removed at once, so the next gun is not photographed together with this one.
        studio.engine.DestroyImmediate(gun);
    }
    return true;
}

// `skin` selects the sheet: "all" for every skin on a pistol, a skin's name for all guns wearing
// it, or empty for the guns as their templates have them. `file` is used as given, not relative to
// `assets`.
bool WriteSheet(const fs::path& assets, const std::string& file, const std::string& skin, float yaw) {
    Studio studio;
    if (!studio.Open(assets, 1200, 900)) return false;
    studio.camera->orthographicSize = 3;
    auto& store = studio.engine.Get<engine::Assets>();
    if (skin == "all") {
        // Every skin on a pistol, in the order of the skin kinds, five to a row.
        for (int s = 0; s < 25; ++s) {
            // Skin 7 lands in column 2, row 1, at y = 1.2 and z = 0.
            float col = static_cast<float>(s % 5), row = static_cast<float>(s / 5);
            engine::SceneObject* gun = studio.Gun("Pistol", {0, 2.4f - row * 1.2f, -3.2f + col * 1.6f}, yaw);
            game::GameAvailableItem item;
            // The loop index serves as enum value and as index into SkinLooks, so both must keep
            // the same order.
            item.skin = static_cast<game::WeaponSkin>(s);
            item.mat = store.Load<engine::Material>("Mats-Shader/Skins/" + SkinLooks()[s].name);
            gun->GetComponent<game::Weapon>()->ChangeSkin(item);
        }
    } else {
        std::shared_ptr<const engine::Material> skinMat;
        if (!skin.empty()) skinMat = store.Load<engine::Material>("Mats-Shader/Skins/" + skin);
        const auto& models = GunModels();
        for (std::size_t i = 0; i < models.size(); ++i) {
            // Twelve guns fill three rows of four; index 5, the revolver, gets column 1, row 1, at
            // y = 0 and z = -1.
            float col = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
            engine::SceneObject* gun =
                studio.Gun(models[i].name, {0, 1.9f - row * 1.9f, -3.0f + col * 2.0f}, yaw);
            if (skinMat) {
                game::GameAvailableItem item;
                item.mat = skinMat;
                gun->GetComponent<game::Weapon>()->ChangeSkin(item);
            }
        }
    }
    engine::Image picture = studio.Shoot();
    // `i` points at the alpha byte, so i - 1 to i - 3 are the colours. At alpha 0.5 a value of 200
    // becomes 200 * 0.5 + 110 * 0.5 = 155.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        // Onto a mid grey, so light and dark guns both read.
        float a = picture.rgba[i] / 255.0f;
        for (int c = 1; c <= 3; ++c) {
            auto& v = picture.rgba[i - c];
            v = static_cast<std::uint8_t>(v * a + 110 * (1 - a));
        }
        // Set last, after the colours have used the old alpha; the sheet ends up fully opaque.
        picture.rgba[i] = 255;
    }
    return engine::WritePng(file, picture);
}

}  // namespace weaponart
