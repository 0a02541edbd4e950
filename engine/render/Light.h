#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LightType { Directional, Point };

// A light. Our shader lights with one directional light, the sun (RenderSettings::Sun, else the
// first enabled directional light); its direction is the object's forward.
class Light : public Behaviour<Light> {
public:
    LightType Type = LightType::Directional;
    Engine::Color Color = Engine::Color::White();
    float Intensity = 1.0f;

    Light() = default;
    Light(const Light& other) : Behaviour(other), Type(other.Type), Color(other.Color), Intensity(other.Intensity) {}
    ~Light() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _registered = false;
};

} // namespace Engine
