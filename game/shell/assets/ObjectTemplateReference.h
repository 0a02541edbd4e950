#pragma once

#include "engine/scene/GameObject.h"
#include "game/shell/assets/AssetReferenceT.h"

namespace Game {

// A template object (see ObjectTemplates): instantiate it, never change it.
class ObjectTemplateReference : public AssetReferenceT<Engine::GameObject> {
public:
    ObjectTemplateReference() = default;
    explicit ObjectTemplateReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

} // namespace Game
