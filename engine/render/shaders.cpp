#include "engine/render/shaders.h"

namespace engine {

const char* const SHADER_VERSION_GL = "#version 330 core\n";
const char* const SHADER_VERSION_GLES = "#version 300 es\n";

const char* const MESH_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uMainST;     // tiling xy, offset zw
uniform float uOutline;   // shell width in object units (outline pass), else 0

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;

void main() {
    vec3 p = aPosition + aNormal * uOutline;
    vec4 world = uModel * vec4(p, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const MESH_FRAGMENT_SHADER = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uMainTexture;
uniform vec4 uBaseColor;
uniform vec4 uDimColor;
uniform vec4 uDimCurveColor;
uniform vec4 uOutlineColor;
uniform float uImpact;
uniform int uMode;
uniform int uBlend;

uniform int uHasKeyLight;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];

layout(location = 0) out vec4 fragColor;

void main() {
    if (uMode == 2) {
        fragColor = vec4(uOutlineColor.rgb, 1.0);
        return;
    }
    vec4 tex = texture(uMainTexture, vUV);
    vec4 base = uBaseColor * tex * vColor;
    vec3 rgb = base.rgb;
    if (uMode == 1) {
        vec3 n = normalize(vNormal);
        vec3 shade = rgb;
        if (uHasKeyLight == 1) {
            // Toon bands: lit, a narrow "curve" band, then the dim colour.
            float t = dot(n, -uKeyDirection) * 0.5 + 0.5;
            vec3 curve = uDimCurveColor.rgb * tex.rgb * vColor.rgb;
            vec3 dim = uDimColor.rgb * tex.rgb * vColor.rgb;
            shade = mix(dim, curve, smoothstep(0.30, 0.40, t));
            shade = mix(shade, rgb, smoothstep(0.48, 0.56, t));
            shade *= uKeyColor;
        } else {
            shade = rgb * uAmbient;
        }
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
    }
    rgb = mix(rgb, vec3(1.0), clamp(uImpact, 0.0, 1.0));
    fragColor = vec4(rgb, uBlend == 1 ? base.a : 1.0);
}
)";

}  // namespace engine
