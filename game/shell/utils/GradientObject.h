#pragma once

#include "engine/curves/Gradient.h"
#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"

namespace Game::GradientSkybox {

// Authored data for a gradient sky texture: the gradient, colour adjustments and the texture's
// size. Nothing in the game reads it.
class GradientObject {
public:
    Engine::Gradient gradient{{}, {}};
    float Hue = 0.0f;
    float Saturation = 0.0f;
    float Brightness = 0.0f;
    float RedOffset = 0.0f;
    float GreenOffset = 0.0f;
    float BlueOffset = 0.0f;
    Engine::Vector2Int TextureSize{0, 0};

    ENGINE_JSON_FIELDS(GradientObject, gradient, Hue, Saturation, Brightness, RedOffset, GreenOffset, BlueOffset,
                       TextureSize)
};
REFLECT_TYPE(GradientObject);

} // namespace Game::GradientSkybox
