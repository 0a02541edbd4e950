#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Game {

// The marker on the HUD the run's gems fly to (a chest gate's burst): it stands on the gems
// counter's icon.
class GemsAnchorView : public Engine::Behaviour<GemsAnchorView> {
public:
    Engine::Handle<Engine::RectTransform> _rectTransform;
    // On an overlay canvas the anchor's position is in screen pixels: with a depth above 0 it is
    // taken as the point that far in front of the main camera, under those pixels.
    float ScreenDepth = 0.0f;

    GemsAnchorView() = default;
    GemsAnchorView(const GemsAnchorView&) = default;

    // Its world position, read at every step of a gem's flight.
    Engine::Vector3 Position() {
        const Engine::Vector3 position = GetTransform().Position();
        const Engine::Camera* camera = ScreenDepth > 0.0f ? Engine::Camera::Main() : nullptr;
        if (!camera) return position;
        return camera->ScreenToWorldPoint(Engine::Vector3(position.x, position.y, ScreenDepth));
    }

    void OnCloned(const Engine::CloneMap& map) override { _rectTransform = map.Remap(_rectTransform); }
};

} // namespace Game
