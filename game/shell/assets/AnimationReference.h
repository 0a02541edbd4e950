#pragma once

#include "engine/animation/AnimationClip.h"
#include "game/shell/assets/AssetReferenceT.h"

namespace Game {

// An animation clip (clips are built in code and registered under their path).
class AnimationReference : public AssetReferenceT<Engine::AnimationClip> {
public:
    AnimationReference() = default;
    explicit AnimationReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

} // namespace Game
