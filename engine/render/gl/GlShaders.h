/*
 * Holds the GLSL text for four vertex and fragment pairs: instanced meshes, world-space dynamic
 * geometry, the 2D overlay and the sky. Stages link by name, so an `out` in a vertex shader must
 * keep the name and type of the matching `in` in its fragment shader. The mesh and dynamic
 * fragment sources call ApplyFog and have no #version line, so each needs a version line and then
 * FogFunction placed ahead of it. The other sources carry their own #version and compile as they
 * stand. Mesh and dynamic shaders share the view-projection, camera and fog uniforms, so both
 * kinds of geometry fade alike with distance.
 */
#pragma once

// GLSL 3.30 core sources of the OpenGL backend's programs.
namespace Engine::GlShaders {

// Meshes, instanced: per vertex position, normal, uv (v up), colour; per instance the model
// matrix and the resolved material values (see DrawParams).
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iHighlight;   // rgb, amount
layout(location = 10) in vec4 iParams;     // damage, saturation, brightness, sun affect
layout(location = 11) in vec4 iColorR;     // rgb, w > 0.5: the vertex colour is a channel mask
layout(location = 12) in vec4 iColorG;
layout(location = 13) in vec4 iColorB;
layout(location = 14) in vec4 iTexture;    // uv scale, offset
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
flat out vec4 vHighlight;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    // Mesh uvs have v up; our textures are stored from the top row.
    vec2 uv = aUv * iTexture.xy + iTexture.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vec4 base = aColor;
    if (iColorR.w > 0.5)
        base = vec4(aColor.r * iColorR.rgb + aColor.g * iColorG.rgb + aColor.b * iColorB.rgb, aColor.a);
    vColor = base * iColor;
    vWorld = world.xyz;
    vHighlight = iHighlight;
    vParams = iParams;
}
)";

// f is the share of the original colour that survives: 1 is clear, 0 is pure fog. Linear fog from
// 10 to 50 gives (50 - 20) / 40 = 0.75 at distance 20. The 1e-4 floor avoids dividing by zero when
// start equals end, which then acts as a sharp edge. A mode outside 1 to 3 leaves f at 1.
inline constexpr const char* FogFunction = R"(
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;   // start, end, density
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 rgb, float distance) {
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    else if (uFogMode == 3) { float d = uFogParams.z * distance; f = exp(-d * d); }
    return mix(uFogColor, rgb, f);
}
)";

// The order of steps matters: highlight and damage are mixed in after lighting so that shade can't
// darken them, and fog comes last so that it covers them too. A damage of 0.25 lifts a channel of
// 0.2 to 0.4. uSunDirection is the way the light travels, hence the minus, and must be unit length
// because only the normal is normalized here. Alpha skips all these steps.
inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
flat in vec4 vHighlight;
flat in vec4 vParams;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFrontFacingFlip;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing && uFrontFacingFlip == 1) n = -n;
        float lambert = max(dot(n, -uSunDirection), 0.0);
        vec3 light = uAmbient + uSunColor * lambert;
        rgb *= mix(vec3(1.0), light, vParams.w);
    }
    rgb *= vParams.z;
    float luma = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = mix(vec3(luma), rgb, vParams.y);
    rgb = mix(rgb, vHighlight.rgb, clamp(vHighlight.w, 0.0, 1.0));
    rgb = mix(rgb, vec3(1.0), clamp(vParams.x, 0.0, 1.0));
    // Distance per fragment: large faces (the ground) would fog wrongly from interpolated distances.
    outColor = vec4(ApplyFog(rgb, length(vWorld - uCameraPosition)), c.a);
}
)";

// Sprites, text, particles, trails, lines and debug lines: world-space triangles (or lines)
// built on the CPU, already facing the camera.
inline constexpr const char* DynamicVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
}
)";

// Unlit, but fogged by the same function as meshes. The texture is sampled even for lines, so
// plain vertex colour shows only with a white texture bound.
inline constexpr const char* DynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    outColor = vec4(ApplyFog(c.rgb, length(vWorld - uCameraPosition)), c.a);
}
)";

// The 2D overlay, in pixels with y up.
inline constexpr const char* OverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Takes no fog or lighting, since overlay positions are pixels and have no distance from the
// camera.
inline constexpr const char* OverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// The sky: a full-screen triangle painted with the gradient by view direction.
inline constexpr const char* SkyVertex = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
    vNdc = corners[gl_VertexID];
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the far plane; the division by w must come before the camera position
// is subtracted. Testing the sign of dir.y keeps the base of pow from going negative, where its
// result is undefined, and both branches meet at uHorizon. The 0.6 exponent speeds the change near
// the horizon: dir.y = 0.1 is already about 25% of the way to uTop.
inline constexpr const char* SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.6));
    outColor = vec4(c, 1.0);
}
)";

} // namespace Engine::GlShaders
