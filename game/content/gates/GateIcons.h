#pragma once

#include "engine/render/Sprite.h"

#include <memory>

// The icons the gates' counters show inline ("<sprite=N>"), painted in code.
namespace Game::Content::GateIcons {

std::shared_ptr<Engine::Sprite> Rate();       // two yellow chevrons: faster shots
std::shared_ptr<Engine::Sprite> Damage();     // a red four-pointed star: harder shots
std::shared_ptr<Engine::Sprite> Resistance(); // a blue shield
std::shared_ptr<Engine::Sprite> Gem();        // a cyan cut stone
std::shared_ptr<Engine::Sprite> Energy();     // a yellow bolt

} // namespace Game::Content::GateIcons
