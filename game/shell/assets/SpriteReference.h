#pragma once

#include "engine/render/Sprite.h"
#include "game/shell/assets/AssetReferenceT.h"

namespace Game {

// A sprite (an image file of the resources).
class SpriteReference : public AssetReferenceT<Engine::Sprite> {
public:
    SpriteReference() = default;
    explicit SpriteReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

} // namespace Game
