#pragma once

#include "engine/render/Sprite.h"
#include "game/shell/data/MonsterEnums.h"

#include <memory>

namespace Game {

class MonstersServiceSettings;

// The monsters' pictures, rendered from their rigs: the rig of the size is built in the current
// scene, its part meshes are drawn with a depth buffer from a three-quarter front view (vertex
// colours lit from the upper left), framed to fill the square, given a dark outline, and the rig
// is destroyed again. Small icons show the Small evolution, preview pictures the Large one.
namespace MonsterSpriteRenderer {

// How far the view turns from straight ahead, degrees about the vertical axis.
inline constexpr float ViewYaw = 25.0f;
// The share of the square the monster's larger side fills.
inline constexpr float Fill = 0.86f;

// A square sprite of `pixels` pixels; null (with an error) for a type without a rig.
std::shared_ptr<Engine::Sprite> Render(MonsterType type, MonsterSize size, int pixels, const std::string& name);

// Registers the rendered pictures at the paths of SmallSpritesData (Small, 128 px) and
// PreviewSpritesData (Large, 256 px), in place of any factory registered there before; each is
// rendered on its first load.
void Register(const MonstersServiceSettings& settings);

} // namespace MonsterSpriteRenderer
} // namespace Game
