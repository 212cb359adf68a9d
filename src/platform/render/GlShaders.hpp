#pragma once
// GLSL 3.30 sources of the GL backend. Lighting is worked out per vertex, because llvmpipe pays for
// every instruction per fragment; fog takes the eye depth per fragment, as large ground triangles
// would fog wrongly from their corners.

namespace skid::glsl {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform float uTexScale;
out vec3 vLight;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vLight = uUnlit != 0 ? vec3(1.0) : uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    vUv = aUv * uTexScale;
    vDepth = -(uView * world).z;
}
)";

// Built in variants (PATTERN, FOG defined or not) instead of branching on uniforms: llvmpipe runs
// both sides of a branch for every fragment, so a plain surface would pay for the pattern's
// texture lookup. The #version line goes before the defines.
inline constexpr const char* kMeshFragmentBody = R"(
in vec3 vLight;
in vec2 vUv;
in float vDepth;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform sampler2D uTex;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef PATTERN
    vec4 albedo = mix(uColor, uColor2, texture(uTex, vUv).r);
#else
    vec4 albedo = uColor;
#endif
    vec3 c = albedo.rgb * vLight;
#ifdef FOG
    c = mix(uFogColor, c, clamp((uFog.z - vDepth) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0));
#endif
    fragColor = vec4(c, albedo.a);
}
)";

inline constexpr const char* kBlendVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vDepth = -(uView * vec4(aPos, 1.0)).z;
}
)";

inline constexpr const char* kBlendFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTex;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    float f = uFog.x > 0.5 ? clamp((uFog.z - vDepth) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0) : 1.0;
    if (uAdditive != 0)
        c.rgb *= f;
    else
        c.rgb = mix(uFogColor, c.rgb, f);
    fragColor = c;
}
)";

inline constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uTarget * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

}  // namespace skid::glsl
