#pragma once
// The GLSL of the renderer. Sources start after the version line so the same text builds for
// OpenGL 3.3 core ("#version 330 core") and OpenGL ES 3.0 ("#version 300 es"). One source makes a
// program per variant: the version line, then SHADER_VARIANT_DEFINES[variant], then the body.
namespace engine {

extern const char* const SHADER_VERSION_GL;
extern const char* const SHADER_VERSION_GLES;
extern const char* const MESH_VERTEX_SHADER;
extern const char* const MESH_FRAGMENT_SHADER;

// The variants, indexing SHADER_VARIANT_DEFINES: unlit, outline shell, and toon-lit in eight kinds
// (ToonVariant): for untextured meshes without vertex colours or not, for flat meshes (one normal per
// triangle: the key light's band worked out per vertex) or not, with point lights or without. Each
// gives the same picture as the general one where it applies, with less work per pixel.
constexpr int SHADE_UNLIT = 0;
constexpr int SHADE_TOON = 1;
constexpr int SHADE_OUTLINE = 2;
constexpr int SHADE_TOON_PLAIN = 3;
constexpr int SHADER_VARIANTS = 10;
constexpr int ToonVariant(bool plain, bool flat, bool points) {
    if (!flat) return points ? (plain ? 5 : 4) : (plain ? SHADE_TOON_PLAIN : SHADE_TOON);
    return 6 + (plain ? 2 : 0) + (points ? 1 : 0);
}
extern const char* const SHADER_VARIANT_DEFINES[SHADER_VARIANTS];

// Shows the finished picture in the window: one quad over the viewport, sampling the picture.
extern const char* const PRESENT_VERTEX_SHADER;
extern const char* const PRESENT_FRAGMENT_SHADER;

}  // namespace engine
