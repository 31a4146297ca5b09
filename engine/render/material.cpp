/*
 * Stores shader properties by name in one map per type and derives from them the flat
 * MaterialParams used for drawing. Most setters write a map and then call Refresh, which
 * recomputes the parameters and raises version_. The main texture parameter is a pointer into this
 * material's own texture map, so copying a material has to refresh it too. Getters fall back to a
 * fixed default when a name was never set. The shared default materials and the soft disc image
 * are built on first use.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/material_data.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* BASE_COLOR = "_BaseColor";
constexpr const char* BASE_MAP = "_BaseMap";

struct ShaderEntry {
    const char* name;
    ShaderInfo info;
};
constexpr ShaderEntry SHADERS[] = {
    {"Toon", {ShaderKind::Toon, true, false, true}},
    {"Toon/Transparent", {ShaderKind::ToonTransparent, true, true, true}},
    {"Unlit", {ShaderKind::Unlit, false, false, true}},
    {"Unlit/Transparent", {ShaderKind::UnlitTransparent, false, true, true}},
    {"Sprite", {ShaderKind::Sprite, false, true, false}},
    {"Particle", {ShaderKind::Particle, false, true, false}},
};

}  // namespace

// Tells whether a blended mesh would be wholly invisible, judged by the product of base alpha and
// vertex alpha. Vertices without a colour count as white: with base alpha 0.5 and three colours
// for four vertices, the fourth shows, so the result is false. A negative base alpha needs no such
// check, since white then gives a negative product. NaN alphas count as visible.
bool DrawsNothing(const MaterialParams& params, const std::vector<Color>& vertexColors,
                  std::size_t vertexCount) {
    if (!params.shader.blend) return false;
    const float base = params.baseColor.a;
    if (base == 0) return true;
    if (std::isnan(base)) return false;
    if (base > 0 && vertexColors.size() < vertexCount) return false;  // a white vertex shows
    // A vertex shows when its alpha has the main colour's sign (their product is above zero).
    for (std::size_t i = 0; i < std::min(vertexColors.size(), vertexCount); ++i) {
        const float a = vertexColors[i].a;
        if (std::isnan(a) || (base > 0 ? a > 0 : a < 0)) return false;
    }
    return true;
}

// Matches the exact, case-sensitive name. On a miss `out` is left untouched.
bool FindShader(std::string_view name, ShaderInfo& out) {
    for (const auto& s : SHADERS) {
        if (name == s.name) {
            out = s.info;
            return true;
        }
    }
    return false;
}

Material::Material(std::string shader) {
    SetShader(std::move(shader));
}

Material::Material(const Material& other)
    : name(other.name),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      textures_(other.textures_),
      params_(other.params_) {
    // The copied params_ still point at the other material's texture slot; Refresh redirects them
    // to this one's.
    Refresh();
}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name = other.name;
        shader_ = other.shader_;
        colors_ = other.colors_;
        floats_ = other.floats_;
        vectors_ = other.vectors_;
        textures_ = other.textures_;
        params_ = other.params_;
        // version_ is not taken from the other material but counts on from its own value, so the
        // assignment shows up as a change.
        Refresh();
    }
    return *this;
}

void Material::SetShader(std::string shader) {
    ShaderInfo info;
    if (!FindShader(shader, info)) {
        Log::Error("Material " + name + ": unknown shader \"" + shader + "\", drawing it unlit");
        FindShader("Unlit", info);
    }
    // An unknown name is still stored here; only the parameters fall back to Unlit. The shader
    // info must be set before Refresh, which reads its blend flag.
    shader_ = std::move(shader);
    params_.shader = info;
    Refresh();
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.count(property) || floats_.count(property) || vectors_.count(property) ||
           textures_.count(property);
}

void Material::SetColor(const std::string& property, Color value) {
    colors_[property] = value;
    Refresh();
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    Refresh();
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(const std::string& property, Vec4 value) {
    vectors_[property] = value;
    // No parameter is derived from vectors, so raising the version is enough.
    ++version_;
}

Vec4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vec4(0) : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<const Image> image,
                          std::uint64_t version) {
    // An existing slot keeps its offset and tiling when the image is replaced.
    auto& slot = textures_[property];
    slot.image = std::move(image);
    slot.version = version;
    Refresh();
}

std::shared_ptr<const Image> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.image;
}

void Material::SetTextureOffset(const std::string& property, Vec2 offset) {
    // Creates the slot if it is missing, after which HasProperty reports the texture although it
    // has no image.
    textures_[property].offset = offset;
    Refresh();
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2(0) : it->second.offset;
}

void Material::SetTextureScale(const std::string& property, Vec2 tiling) {
    textures_[property].tiling = tiling;
    Refresh();
}

Vec2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2(1) : it->second.tiling;
}

// "_Color" is used only when it is set and "_BaseColor" is not. With neither set the answer is
// "_BaseColor", so SetColor(Color) creates that entry.
const char* Material::MainColorName() const {
    if (!colors_.count(BASE_COLOR) && colors_.count("_Color")) return "_Color";
    return BASE_COLOR;
}

const char* Material::MainTextureName() const {
    if (!textures_.count(BASE_MAP) && textures_.count("_MainTex")) return "_MainTex";
    return BASE_MAP;
}

Color Material::color() const {
    return GetColor(MainColorName());
}
void Material::SetColor(Color value) {
    SetColor(MainColorName(), value);
}

// Must run after any change to colours, floats, textures or shader, or params_ goes stale.
void Material::Refresh() {
    ++version_;
    MaterialParams& p = params_;
    p.baseColor = GetColor(MainColorName());
    auto colorOr = [&](const char* key, Color fallback) {
        auto it = colors_.find(key);
        return it == colors_.end() ? fallback : it->second;
    };
    // Without their own shade colours a lit surface darkens its base colour.
    auto darker = [](Color c, float t) { return Color(c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a); };
    // A base of (1, 0.5, 0) gives (0.8, 0.4, 0) here and (0.6, 0.3, 0) for the next colour, with
    // alpha unchanged.
    p.dimCurveColor = colorOr("_ColorDimCurve", darker(p.baseColor, 0.2f));
    p.dimColor = colorOr("_ColorDim", darker(p.baseColor, 0.4f));
    p.outlineColor = colorOr("_OutlineColor", Color::Black());
    p.outlineWidth = std::max(0.0f, GetFloat("_OutlineWidth"));
    p.textureImpact = std::clamp(GetFloat("_TextureImpact"), 0.0f, 1.0f);
    auto tex = textures_.find(std::string_view(MainTextureName()));
    // Null only when the slot does not exist; a slot without an image still yields a pointer.
    p.mainTexture = tex == textures_.end() ? nullptr : &tex->second;
    p.renderQueue = p.shader.blend ? 3000 : 2000;
}

std::shared_ptr<Material> Material::FromData(const MaterialData& data, const ImageLoader& loadImage) {
    auto m = std::make_shared<Material>("Toon");
    // Named before SetShader so that an unknown shader is logged with the material's path.
    m->name = data.path;
    if (!data.shader.empty()) m->SetShader(data.shader);
    // The maps are filled directly, so one Refresh at the end replaces one per property.
    for (auto& [key, c] : data.colors) m->colors_[key] = c;
    for (auto& [key, f] : data.floats) m->floats_[key] = f;
    for (auto& [key, v] : data.vectors) m->vectors_[key] = v;
    for (auto& [key, t] : data.textures) {
        MaterialTextureSlot slot;
        slot.offset = t.offset;
        slot.tiling = t.tiling;
        // Without a path or a loader the image stays null, but offset and tiling are kept.
        if (!t.path.empty() && loadImage) slot.image = loadImage(t.path);
        m->textures_[key] = std::move(slot);
    }
    m->Refresh();
    return m;
}

std::shared_ptr<const Material> Material::DefaultLit() {
    // Built once on the first call and then shared by all callers, hence the const result.
    static auto m = [] {
        auto made = std::make_shared<Material>("Toon");
        made->name = "Default-Lit";
        return made;
    }();
    return m;
}

std::shared_ptr<const Material> Material::DefaultSprite() {
    static auto m = [] {
        auto made = std::make_shared<Material>("Sprite");
        made->name = "Default-Sprite";
        return made;
    }();
    return m;
}

std::shared_ptr<const Material> Material::DefaultParticle() {
    static auto m = [] {
        auto made = std::make_shared<Material>("Particle");
        made->name = "Default-Particle";
        made->SetTexture(BASE_MAP, SoftDiscImage());
        return made;
    }();
    return m;
}

std::shared_ptr<const Image> Material::SoftDiscImage() {
    static auto image = [] {
        constexpr int N = 32;
        auto img = std::make_shared<Image>();
        img->width = N;
        img->height = N;
        img->rgba.resize(N * N * 4);
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                // Pixel centres are mapped to -1..1, so d is 0 at the middle and 1 at the edge of
                // the disc.
                float dx = (static_cast<float>(x) + 0.5f) / N * 2 - 1,
                      dy = (static_cast<float>(y) + 0.5f) / N * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to two thirds of the radius, then fading linearly to zero at the rim.
                // Pixel (0, 15) has d of about 0.969, so a is about 0.092 and the stored alpha 23;
                // the corners clamp to 0.
                float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
                std::uint8_t* p = &img->rgba[static_cast<std::size_t>((y * N + x) * 4)];
                // Transparent pixels are white as well, so filtering between neighbours brings in
                // no dark fringe.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255);
            }
        }
        return img;
    }();
    return image;
}

}  // namespace engine
