/*
 * Turns the scene's environment settings into the plain values a backend draws with; the caller
 * picks the light that acts as the sun.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace Engine {

RenderSettings& RenderSettings::Current() { return RenderSystem::Current().Settings(); }

RenderEnvironment RenderSettings::Resolve(const Light* sun) const {
    RenderEnvironment env;
    env.Ambient = AmbientLight;
    env.FogEnabled = Fog;
    env.Fog = FogKind;
    env.FogColor = FogColor;
    env.FogStart = FogStartDistance;
    env.FogEnd = FogEndDistance;
    env.FogDensity = FogDensity;
    // A sky material turns the gradient on even when Sky is SolidColor.
    env.SkyGradient = Sky == SkyMode::Gradient || SkyboxMaterial != nullptr;
    env.SkyTop = SkyTopColor;
    env.SkyHorizon = SkyHorizonColor;
    env.SkyBottom = SkyBottomColor;
    if (SkyboxMaterial) {
        // The ids are looked up once, the first time a sky material is resolved, and reused on
        // later frames.
        static const int top = Shader::PropertyToID("_TopColor"), horizon = Shader::PropertyToID("_HorizonColor"),
                         bottom = Shader::PropertyToID("_BottomColor");
        const auto& p = SkyboxMaterial->Properties();
        if (auto c = p.FindColor(top)) env.SkyTop = *c;
        if (auto c = p.FindColor(horizon)) env.SkyHorizon = *c;
        if (auto c = p.FindColor(bottom)) env.SkyBottom = *c;
    }
    // Without a sun HasSun stays false and the other sun fields keep their defaults, so HasSun has
    // to be checked before they are used.
    if (sun) {
        env.HasSun = true;
        env.SunDirection = sun->GetTransform().Forward();
        env.SunColor = sun->Color;
        env.SunIntensity = sun->Intensity;
    }
    return env;
}

} // namespace Engine
