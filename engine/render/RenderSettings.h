#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine {

class Light;

enum class SkyMode {
    SolidColor, // cameras clear to their ClearColor
    Gradient,   // cameras clear to the top / horizon / bottom gradient (or the sky material's)
};

// The scene's environment: sky, fog, ambient light and sun, per runtime (RenderSettings::Current()).
struct RenderSettings {
    Color AmbientLight{0.45f, 0.45f, 0.5f, 1};
    bool Fog = false;
    FogMode FogKind = FogMode::Linear;
    Color FogColor{0.5f, 0.5f, 0.5f, 1};
    float FogStartDistance = 0.0f;
    float FogEndDistance = 300.0f;
    float FogDensity = 0.01f;
    SkyMode Sky = SkyMode::SolidColor;
    Color SkyTopColor{0.25f, 0.45f, 0.85f, 1};
    Color SkyHorizonColor{0.75f, 0.85f, 0.95f, 1};
    Color SkyBottomColor{0.55f, 0.6f, 0.65f, 1};
    // A sky material replaces the three colours with its "_TopColor", "_HorizonColor" and
    // "_BottomColor" (each only when set) and turns the gradient on.
    std::shared_ptr<Material> SkyboxMaterial;
    // Kept for the reflections of the game's materials; our shader does not sample it.
    std::shared_ptr<Texture2D> CustomReflection;
    // The light used as the sun; when unset (or destroyed, or disabled) the first enabled
    // directional light is.
    Handle<Light> Sun;

    // The settings of the current runtime (the render system's).
    static RenderSettings& Current();
    // What the backends get.
    RenderEnvironment Resolve(const Light* sun) const;
};

} // namespace Engine
