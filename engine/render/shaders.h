#pragma once
// The GLSL of the renderer. Sources start after the version line so the same text builds for
// OpenGL 3.3 core ("#version 330 core") and OpenGL ES 3.0 ("#version 300 es"). One source makes a
// program per variant: the version line, then SHADER_VARIANT_DEFINES[variant], then the body.
namespace engine {

extern const char* const SHADER_VERSION_GL;
extern const char* const SHADER_VERSION_GLES;
extern const char* const MESH_VERTEX_SHADER;
extern const char* const MESH_FRAGMENT_SHADER;

// The variants, indexing SHADER_VARIANT_DEFINES: unlit, toon-lit, outline shell, and toon-lit for
// untextured meshes without vertex colours (the same picture with less passed per vertex).
constexpr int SHADE_UNLIT = 0;
constexpr int SHADE_TOON = 1;
constexpr int SHADE_OUTLINE = 2;
constexpr int SHADE_TOON_PLAIN = 3;
constexpr int SHADER_VARIANTS = 4;
extern const char* const SHADER_VARIANT_DEFINES[SHADER_VARIANTS];

// Shows the finished picture in the window: one quad over the viewport, sampling the picture.
extern const char* const PRESENT_VERTEX_SHADER;
extern const char* const PRESENT_FRAGMENT_SHADER;

}  // namespace engine
