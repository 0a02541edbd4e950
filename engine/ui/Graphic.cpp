/*
 * Manages whether a graphic draws with a shared material or its own, and keeps copies of a graphic
 * from sharing an owned one.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/ShaderProperty.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Graphic::Graphic(const Graphic& other)
    : Component(other), RaycastTarget(other.RaycastTarget), _color(other._color), _ownsMaterial(other._ownsMaterial) {
    // A copied graphic with its own material gets its own copy in turn.
    _material = other._ownsMaterial && other._material ? other._material->Instantiate() : other._material;
}

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Material& Graphic::GetMaterialInstance() {
    // Later calls return the same copy until SetMaterial clears the flag; the next call then
    // copies the newly given material.
    if (!_ownsMaterial) {
        _material = _material ? _material->Instantiate() : std::make_shared<Material>("UI", ShaderType::Sprite);
        _ownsMaterial = true;
    }
    return *_material;
}

float Graphic::MaterialFloat(const char* name, float fallback) const {
    // A missing material and a material without the property both give the fallback.
    if (!_material) return fallback;
    auto value = _material->Properties().FindFloat(Shader::PropertyToID(name));
    return value ? *value : fallback;
}

} // namespace Engine
