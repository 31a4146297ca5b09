#pragma once
// Material: a shader name and named properties (colours, floats, vectors, textures with offset and
// tiling). Renderers share materials loaded from assets; reading a renderer's material() gives that
// renderer its own copy, so tinting one object never tints its siblings.
//
// Shaders (what the name selects):
//   "Toon"               lit, opaque: "_BaseColor" x "_BaseMap" in the light, shading toward
//                        "_ColorDimCurve" and then "_ColorDim" away from it; "_OutlineColor" drawn as a
//                        shell "_OutlineWidth" metres wide (0: none); "_TextureImpact" 0..1 is the
//                        progress of a hit flash: white at 0.5, none at 0 and 1
//   "Toon/Transparent"   the same, alpha-blended
//   "Unlit"              "_BaseColor" x "_BaseMap" x vertex colour, opaque
//   "Unlit/Transparent"  the same, alpha-blended
//   "Sprite"             unlit, alpha-blended, both sides (sprites, lines, trails, world text)
//   "Particle"           unlit, alpha-blended, both sides, soft round texture by default
// "_Color" and "_MainTex" are accepted as the main colour and texture where "_BaseColor" and
// "_BaseMap" are absent.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/math.h"

namespace engine {

struct MaterialData;

enum class ShaderKind { Toon, ToonTransparent, Unlit, UnlitTransparent, Sprite, Particle };

struct ShaderInfo {
    ShaderKind kind = ShaderKind::Toon;
    bool lit = true;
    bool blend = false;
    bool cullBack = true;
};
// Known shader names; false for any other.
bool FindShader(std::string_view name, ShaderInfo& out);

struct MaterialTextureSlot {
    std::shared_ptr<const Image> image;  // null: plain white
    Vec2 offset{0, 0};
    Vec2 tiling{1, 1};
    std::uint64_t version = 0;  // bumped by code that edits the image's pixels in place (glyph atlas)
};

// What the GPU backend reads each draw, kept up to date by the setters (no lookups by name per frame).
struct MaterialParams {
    ShaderInfo shader;
    Color baseColor = Color::White();
    Color dimColor{0.6f, 0.6f, 0.6f, 1};
    Color dimCurveColor{0.8f, 0.8f, 0.8f, 1};
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    float textureImpact = 0;
    const MaterialTextureSlot* mainTexture = nullptr;
    int renderQueue = 2000;  // opaque 2000, transparent 3000
};

// Whether a draw with these parameters over `vertexCount` vertices coloured `vertexColors` (white
// where a vertex has none) leaves every pixel as it was: blended, with an alpha of nothing everywhere
// (the main colour's alpha times each vertex's, and the output clamped at zero). A faded-out panel or
// flash is then left out rather than blended over the screen for no change.
bool DrawsNothing(const MaterialParams& params, const std::vector<Color>& vertexColors,
                  std::size_t vertexCount);

class Material {
public:
    explicit Material(std::string shader = "Toon");
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;

    const std::string& shader() const { return shader_; }
    // Unknown names log an error and draw as "Unlit".
    void SetShader(std::string shader);

    bool HasProperty(std::string_view property) const;

    void SetColor(const std::string& property, Color value);
    // Missing properties read as white (colours), 0 (floats, vectors), no texture.
    Color GetColor(std::string_view property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(const std::string& property, Vec4 value);
    Vec4 GetVector(std::string_view property) const;
    void SetTexture(const std::string& property, std::shared_ptr<const Image> image,
                    std::uint64_t version = 0);
    std::shared_ptr<const Image> GetTexture(std::string_view property) const;
    void SetTextureOffset(const std::string& property, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(const std::string& property, Vec2 tiling);
    Vec2 GetTextureScale(std::string_view property) const;

    // The main colour and texture ("_BaseColor"/"_BaseMap", or "_Color"/"_MainTex").
    Color color() const;
    void SetColor(Color value);
    Vec2 mainTextureOffset() const { return GetTextureOffset(MainTextureName()); }
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(MainTextureName(), offset); }
    Vec2 mainTextureScale() const { return GetTextureScale(MainTextureName()); }
    void SetMainTextureScale(Vec2 tiling) { SetTextureScale(MainTextureName(), tiling); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, MaterialTextureSlot, std::less<>>& textures() const { return textures_; }

    const MaterialParams& params() const { return params_; }
    // Grows with every change (backends and tests can see edits).
    std::uint64_t version() const { return version_; }

    // Built from an asset's property bag; `loadImage` resolves texture paths (null entries are skipped).
    using ImageLoader = std::function<std::shared_ptr<const Image>(const std::string& path)>;
    static std::shared_ptr<Material> FromData(const MaterialData& data, const ImageLoader& loadImage = {});

    // Shared defaults: lit white, sprite, particle, line.
    static std::shared_ptr<const Material> DefaultLit();
    static std::shared_ptr<const Material> DefaultSprite();
    static std::shared_ptr<const Material> DefaultParticle();
    // The soft white disc particles use by default.
    static std::shared_ptr<const Image> SoftDiscImage();

private:
    const char* MainColorName() const;
    const char* MainTextureName() const;
    void Refresh();

    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, MaterialTextureSlot, std::less<>> textures_;
    MaterialParams params_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
