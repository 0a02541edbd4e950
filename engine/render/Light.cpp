/*
 * Keeps a light registered with the render system while enabled; removal uses TryCurrent, since
 * the system may be gone by then.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

Light::~Light() {
    if (_registered)
        if (auto* system = RenderSystem::TryCurrent()) system->Remove(*this);
}

void Light::OnEnable() {
    RenderSystem::Current().Add(*this);
    _registered = true;
}

void Light::OnDisable() {
    if (auto* system = RenderSystem::TryCurrent()) system->Remove(*this);
    _registered = false;
}

} // namespace Engine
