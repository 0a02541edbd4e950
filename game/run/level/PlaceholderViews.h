#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Game {

// Marks where the level controller places the collectable letter of the words feature.
class LetterPlaceholderView : public Engine::Behaviour<LetterPlaceholderView> {
public:
    // World position and rotation.
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        GetTransform().SetPositionAndRotation(position, rotation);
    }
};

// Marks where the level controller places the skin-teasing pickup.
class SkinPlaceholderView : public Engine::Behaviour<SkinPlaceholderView> {
public:
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        GetTransform().SetPositionAndRotation(position, rotation);
    }
};

} // namespace Game
