/*
 * Reads and writes a rectangle's size delta; a change to one axis reads the pair first and writes
 * it back whole, so the other axis keeps its value.
 */
#include "framework/extensions/scene/RectTransformExtensions.h"

namespace Corvane::Extensions {

void RectTransformExtensions::SetSize(Engine::RectTransform& transform, float width, float height) {
    transform.SetSizeDelta({width, height});
}

void RectTransformExtensions::SetWidth(Engine::RectTransform& transform, float value) {
    // On a size delta of (100, 40), a value of 250 writes (250, 40).
    transform.SetSizeDelta({value, transform.SizeDelta().y});
}

void RectTransformExtensions::SetHeight(Engine::RectTransform& transform, float value) {
    transform.SetSizeDelta({transform.SizeDelta().x, value});
}

float RectTransformExtensions::GetWidth(const Engine::RectTransform& transform) { return transform.SizeDelta().x; }

float RectTransformExtensions::GetHeight(const Engine::RectTransform& transform) { return transform.SizeDelta().y; }

} // namespace Corvane::Extensions
