/*
 * Turns a monster type and size into a finished sprite. Render builds a temporary rig, measures it
 * in view space, draws it in software at a scale that fits the square, outlines it and copies the
 * pixels into a texture. Register does none of that work itself: it leaves a factory at each
 * configured path, and the factory calls Render.
 */
#include "game/content/monsters_sprites/MonsterSpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Mesh.h"
#include "engine/math/Rotation.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/content/monsters/RigRenderer.h"
#include "game/content/monsters_sprites/RigRasterizer.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game::MonsterSpriteRenderer {

std::shared_ptr<Engine::Sprite> Render(MonsterType type, MonsterSize size, int pixels, const std::string& name) {
    MonsterRig rig;
    try {
        rig = BuildMonsterRig(type, size);
    } catch (const std::exception& error) {
        Engine::Log::Error("[MonsterSpriteRenderer] No rig for " + ToString(type) + ": " + error.what());
        return nullptr;
    }
    // The rig looks along +z, at the viewer; turned a little about y for a three-quarter view.
    const Engine::Matrix4x4 toView = glm::mat4_cast(Engine::Rotation::Euler(0.0f, ViewYaw, 0.0f));
    RigRasterizer raster;
    raster.Begin(pixels, pixels);
    Engine::Vector3 low(0.0f), high(0.0f);
    // Bounds fills low and high only when it returns true; with nothing to measure the picture
    // stays clear and a sprite is still returned.
    if (rig.Renderer && RigRasterizer::Bounds(*rig.Renderer, toView, low, high)) {
        // Framed: the larger side fills Fill of the square, centred.
        const float extent = std::max(high.x - low.x, high.y - low.y);
        // At 128 pixels and an extent of 2 units this gives 128 * 0.86 / 2 = 55.04 pixels per
        // unit, so the larger side spans about 110 pixels and leaves about 9 at either end, room
        // for the outline.
        const float scale = extent > 0.0f ? pixels * Fill / extent : 1.0f;
        const Engine::Vector3 centre = (low + high) * 0.5f;
        raster.Draw(*rig.Renderer, toView, scale, Engine::Vector2(centre.x, centre.y));
    }
    Engine::Object::DestroyImmediate(rig.Root);
    // A dark outline around the silhouette, so the picture reads on any panel.
    raster.Outline(std::max(1, pixels / 64), Engine::Color(0.08f, 0.06f, 0.12f, 1.0f));

    auto texture = std::make_shared<Engine::Texture2D>(pixels, pixels, Engine::Color::Clear());
    texture->Name = name;
    // Texture rows run from the top.
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) texture->SetPixel(x, pixels - 1 - y, raster.Pixels()[static_cast<size_t>(y) * pixels + x]);
    texture->Apply();
    auto sprite = Engine::Sprite::FromTexture(texture);
    sprite->Name = name;
    return sprite;
}

void Register(const MonstersServiceSettings& settings) {
    const auto add = [](const std::vector<MonsterSpriteData>& list, MonsterSize size, int pixels) {
        for (const MonsterSpriteData& entry : list) {
            auto path = entry.LoadableSprite.GetAssetPath();
            if (!path) continue;
            const MonsterType type = entry.Type;
            const std::string name = *path;
            // Everything is captured by value, because the factory runs after the loop's entry and
            // path are gone.
            Engine::Resources::RegisterFactory<Engine::Sprite>(*path, [type, size, pixels, name] { return Render(type, size, pixels, name); });
        }
    };
    add(settings.SmallSpritesData, MonsterSize::Small, 128);
    add(settings.PreviewSpritesData, MonsterSize::Large, 256);
}

} // namespace Game::MonsterSpriteRenderer
