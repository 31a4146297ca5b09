#pragma once
// The GLSL of the renderer. Sources start after the version line so the same text builds for
// OpenGL 3.3 core ("#version 330 core") and OpenGL ES 3.0 ("#version 300 es").
namespace engine {

extern const char* const SHADER_VERSION_GL;
extern const char* const SHADER_VERSION_GLES;
extern const char* const MESH_VERTEX_SHADER;
extern const char* const MESH_FRAGMENT_SHADER;

// Values of the fragment shader's uMode.
constexpr int SHADE_UNLIT = 0;
constexpr int SHADE_TOON = 1;
constexpr int SHADE_OUTLINE = 2;

}  // namespace engine
