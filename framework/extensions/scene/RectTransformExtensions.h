/*
 * Declares stateless helpers that set or read a UI rectangle's size delta, whole or by one axis.
 */
#pragma once

#include "engine/ui/RectTransform.h"

namespace Corvane::Extensions {

// The size delta of a UI rectangle.
class RectTransformExtensions {
public:
    static void SetSize(Engine::RectTransform& transform, float width, float height);
    // Setting one axis and then the other ends on the same pair as SetSize, with two writes
    // instead of one.
    static void SetWidth(Engine::RectTransform& transform, float value);
    static void SetHeight(Engine::RectTransform& transform, float value);
    static float GetWidth(const Engine::RectTransform& transform);
    static float GetHeight(const Engine::RectTransform& transform);
};

} // namespace Corvane::Extensions
