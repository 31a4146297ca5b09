/*
 * Holds the GLSL text for drawing meshes and for showing the finished picture. The mesh vertex and
 * fragment bodies have to be built with the same entry of the defines table, because the defines
 * decide which values the first stage hands to the second. Key lighting moves between the stages
 * with them: flat toon variants work it out per vertex into vShade, the other toon variants per
 * pixel from vNormal. The present pair uses none of the defines and copies one texture to the
 * viewport.
 */
#include "engine/render/shaders.h"

namespace engine {

// GLSL wants the version line ahead of all other code, and the raw strings below open with a line
// break, so it is kept apart and joined on in front. Its own newline keeps the #define that
// follows on a separate line.
const char* const SHADER_VERSION_GL = "#version 330 core\n";
// ES has no default float precision in fragment shaders, hence the precision line at the head of
// the bodies. Both mesh stages say highp because the flat variants declare uBaseColor in both, and
// ES requires a uniform shared by two stages to agree in precision.
const char* const SHADER_VERSION_GLES = "#version 300 es\n";

// The order must match the numbers ToonVariant returns: plain, flat and point-lit gives 6 + 2 + 1
// = 9, the last entry, while plain and point-lit without flat gives 5. Flat entries define
// SHADE_TOON as well, since the vertex shader computes the normal and vShade inside its SHADE_TOON
// block.
const char* const SHADER_VARIANT_DEFINES[SHADER_VARIANTS] = {
    "#define SHADE_UNLIT\n",
    "#define SHADE_TOON\n",
    "#define SHADE_OUTLINE\n",
    "#define SHADE_TOON\n#define SHADE_PLAIN\n",
    "#define SHADE_TOON\n#define POINT_LIGHTS\n",
    "#define SHADE_TOON\n#define SHADE_PLAIN\n#define POINT_LIGHTS\n",
    "#define SHADE_TOON\n#define SHADE_FLAT\n",
    "#define SHADE_TOON\n#define SHADE_FLAT\n#define POINT_LIGHTS\n",
    "#define SHADE_TOON\n#define SHADE_FLAT\n#define SHADE_PLAIN\n",
    "#define SHADE_TOON\n#define SHADE_FLAT\n#define SHADE_PLAIN\n#define POINT_LIGHTS\n",
};

// Each variant passes on only what its fragments use: software GL pays per triangle for every
// value handed from the vertex to the fragment shader.
const char* const MESH_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// The model matrix, one per instance: draws that share a mesh and a material's look come in one call.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProjection;
#ifdef SHADE_OUTLINE
uniform float uOutline;   // shell width in object units
#elif !defined(SHADE_PLAIN)
uniform vec4 uMainST;     // tiling xy, offset zw
out vec2 vUV;
out vec4 vColor;
#endif
#ifdef SHADE_TOON
#ifdef POINT_LIGHTS
out vec3 vWorldPosition;
#endif
#if !defined(SHADE_FLAT) || defined(POINT_LIGHTS)
out vec3 vNormal;
#endif
#endif
#ifdef SHADE_FLAT
// Every triangle of a flat mesh has one normal at its three corners, so the key light's toon band is
// the same all over it: worked out here once per corner instead of once per pixel.
uniform vec4 uBaseColor;
uniform vec4 uDimColor;
uniform vec4 uDimCurveColor;
uniform int uHasKeyLight;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
out vec3 vShade;  // what multiplies the texture and vertex colour
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#ifdef SHADE_OUTLINE
    vec4 world = model * vec4(aPosition + aNormal * uOutline, 1.0);
#else
    vec4 world = model * vec4(aPosition, 1.0);
#endif
#if !defined(SHADE_OUTLINE) && !defined(SHADE_PLAIN)
    vUV = aUV * uMainST.xy + uMainST.zw;
    vColor = aColor;
#endif
#ifdef SHADE_TOON
#ifdef POINT_LIGHTS
    vWorldPosition = world.xyz;
#endif
    // The inverse transpose up to a positive scale (the cofactors, signed by the determinant): the
    // normal is normalised where it is used, so the scale drops out.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vec3 normal = (det < 0.0 ? -1.0 : 1.0) * (cofactor * aNormal);
#if !defined(SHADE_FLAT) || defined(POINT_LIGHTS)
    vNormal = normal;
#endif
#ifdef SHADE_FLAT
    if (uHasKeyLight == 1) {
        float t = dot(normalize(normal), -uKeyDirection) * 0.5 + 0.5;
        vShade = mix(mix(uDimColor.rgb, uDimCurveColor.rgb, smoothstep(0.30, 0.40, t)), uBaseColor.rgb,
                     smoothstep(0.48, 0.56, t)) *
                 uKeyColor;
    } else {
        vShade = uBaseColor.rgb * uAmbient;
    }
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// The conditions around the inputs mirror those around the vertex outputs; change both together or
// the program may not link. With a key light at right angles to the normal, t is 0.5: the first
// smoothstep is already 1 and the second about 0.16, so the pixel is mostly the curve colour with
// a little of the lit one. A point light at half its range gives reach 0.5, squared to a quarter.
// The loop stops at eight lights, the size of the arrays, even if uPointCount is larger.
const char* const MESH_FRAGMENT_SHADER = R"(
precision highp float;
layout(location = 0) out vec4 fragColor;

#ifdef SHADE_OUTLINE
uniform vec4 uOutlineColor;

void main() {
    fragColor = vec4(uOutlineColor.rgb, 1.0);
}
#else
#ifndef SHADE_PLAIN
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTexture;
#endif
uniform vec4 uBaseColor;
uniform float uImpact;
uniform int uBlend;

#ifdef SHADE_FLAT
in vec3 vShade;
#elif defined(SHADE_TOON)
uniform vec4 uDimColor;
uniform vec4 uDimCurveColor;
uniform int uHasKeyLight;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
#endif
// Point lights have variants of their own: a software rasteriser runs every iteration of a loop
// that some pixel enters, masked, so a loop left at once still costs a whole light per pixel.
#if defined(SHADE_TOON) && (!defined(SHADE_FLAT) || defined(POINT_LIGHTS))
in vec3 vNormal;
#endif
#ifdef POINT_LIGHTS
in vec3 vWorldPosition;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
#endif

void main() {
#ifdef SHADE_PLAIN
    // A white texture and white vertex colours: the products below come out the same.
    vec4 tex = vec4(1.0);
    vec4 color = vec4(1.0);
#else
    vec4 tex = texture(uMainTexture, vUV);
    vec4 color = vColor;
#endif
    vec4 base = uBaseColor * tex * color;
    vec3 rgb = base.rgb;
#ifdef SHADE_FLAT
    vec3 shade = vShade * tex.rgb * color.rgb;
#elif defined(SHADE_TOON)
    vec3 shade = rgb;
    if (uHasKeyLight == 1) {
        // Toon bands: lit, a narrow "curve" band, then the dim colour.
        float t = dot(normalize(vNormal), -uKeyDirection) * 0.5 + 0.5;
        vec3 curve = uDimCurveColor.rgb * tex.rgb * color.rgb;
        vec3 dim = uDimColor.rgb * tex.rgb * color.rgb;
        shade = mix(dim, curve, smoothstep(0.30, 0.40, t));
        shade = mix(shade, rgb, smoothstep(0.48, 0.56, t));
        shade *= uKeyColor;
    } else {
        shade = rgb * uAmbient;
    }
#endif
#ifdef POINT_LIGHTS
    vec3 n = normalize(vNormal);
    vec3 points = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPositionRange[i].xyz - vWorldPosition;
        float d = length(toLight);
        float reach = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
        float facing = max(dot(n, toLight / max(d, 1e-4)), 0.0);
        points += uPointColor[i] * (reach * reach * facing);
    }
    rgb = shade + rgb * points;
#elif defined(SHADE_TOON)
    rgb = shade;
#endif
    // The hit flash: the game runs "_TextureImpact" from 0 to 1 over a hit and leaves it at 1, so the
    // white peaks half-way and is gone at both ends.
    float impact = clamp(uImpact, 0.0, 1.0);
    rgb = mix(rgb, vec3(1.0), 4.0 * impact * (1.0 - impact));
    fragColor = vec4(rgb, uBlend == 1 ? base.a : 1.0);
}
#endif
)";

// A triangle strip of four corners made from the vertex number: no vertex data at all.
const char* const PRESENT_VERTEX_SHADER = R"(
precision highp float;
out vec2 vUV;

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever alpha the picture holds does not reach the window. Vertices 0
// to 3 give the corners (0,0), (1,0), (0,1) and (1,1), which puts the picture's v = 0 edge at the
// bottom of the viewport.
const char* const PRESENT_FRAGMENT_SHADER = R"(
precision highp float;
in vec2 vUV;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vec4(texture(uPicture, vUV).rgb, 1.0);
}
)";

}  // namespace engine
