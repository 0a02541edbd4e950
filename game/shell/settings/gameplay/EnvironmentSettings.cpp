/*
 * Loads the sky material and passes on its main texture, or null when no material loads.
 */
#include "game/shell/settings/gameplay/EnvironmentSettings.h"

#include "engine/render/Material.h"

namespace Game {

std::shared_ptr<Engine::Texture2D> EnvironmentPreset::ReflectionTexture() const {
    auto material = SkyMaterial.Load();
    return material ? material->MainTexture() : nullptr;
}

} // namespace Game
