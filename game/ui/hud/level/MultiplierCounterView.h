#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/HidableObject.h"

#include <string>

namespace Engine {
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

// The multiplier label of the chest's charge ("X1.5") over rays that turn.
class MultiplierCounterView : public Engine::Behaviour<MultiplierCounterView, HidableObject> {
public:
    Engine::Handle<Engine::Label> _multiplierText;
    Engine::Handle<Engine::RectTransform> _raysTransform;

    MultiplierCounterView() = default;
    MultiplierCounterView(const MultiplierCounterView&) = default;

    void SetMultiplier(float multiplier);
    const std::string& Text() const;
    void SetScale(float scale);
    // Adds the degrees to the rays' turn about z.
    void RotateRays(float degrees);
    float RaysAngle() const { return _raysAngle; }

    void OnCloned(const Engine::CloneMap& map) override;

private:
    float _raysAngle = 0.0f;
};

} // namespace Game
