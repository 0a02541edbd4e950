/*
 * Supplies the reference template's type-dependent helpers, which keeps the render headers out of
 * the template's own header.
 */
#include "game/shell/assets/AssetReferenceT.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Game::AssetsDetail {

std::string ShortTypeName(const std::type_info& type) {
    std::string name = Engine::ResourcesDetail::TypeName(type);
    const size_t colon = name.rfind("::");
    // "Engine::Sprite" gives "Sprite"; a name without "::" is returned whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void PrepareLoaders(const std::type_info& type) {
    if (type == typeid(Engine::Sprite) || type == typeid(Engine::Texture2D)) Engine::RegisterRenderAssetLoaders();
}

} // namespace Game::AssetsDetail
