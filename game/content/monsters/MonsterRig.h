#pragma once

#include "engine/math/Vector.h"
#include "game/content/monsters/RigRenderer.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/data/MonsterEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class ClipPlayer;
class GameObject;
class SphereCollider;
class Transform;
} // namespace Engine

namespace Game {

class MonsterSettingsData;

// One evolution of a monster, built from primitives. Nothing here knows the view classes: the
// evolution template adds its view components on Root and the markers.
//
// Hierarchy (names are the part paths the clips animate, relative to Root):
//   Root                         RigRenderer, ClipPlayer, SphereCollider (disabled)
//     Model                      the pose pivot at the feet: lunges, rears, topples
//       Body                     breathes
//         Head                   ...ears, horns, eyes
//         LegFL, LegFR, ...      per body plan; WingL/WingR, Tail, Petals, Shell
//     HeadPoint                  head marker (above the feet, at the top of the head)
//     ShotPoint                  muzzle marker (in front of the mouth)
//     GunMountL, GunMountR       where guns snap
// Root's local scale is 1 for every size: sizes differ in their geometry, so a collider radius
// or marker height read in Root's space is already the evolution's.
struct MonsterRig {
    Engine::GameObject* Root = nullptr;
    RigRenderer* Renderer = nullptr;        // the one renderer: a block set on it shows on every part
    Engine::ClipPlayer* ClipPlayer = nullptr; // on Root, empty: the animation table adds the clips
    Engine::SphereCollider* Collider = nullptr; // on Root, disabled: its radius is the monster's
    Engine::Transform* Model = nullptr;
    Engine::Transform* Head = nullptr;      // head marker ("HeadPoint")
    Engine::Transform* Muzzle = nullptr;    // shot marker ("ShotPoint")
    std::vector<Engine::Transform*> GunMounts; // two, left and right of the body
    Game::GunSize GunSize = Game::GunSize::Small; // the guns this size carries
    float ColliderRadius = 0.0f;            // > 0; also set on Collider
    float Height = 0.0f;                    // top of the head above the feet
};

// Builds the evolution of the type and size under parent (null: a scene root); the look (plan,
// palette, features) comes from the type. Throws std::invalid_argument for a type without a look
// (Unknown) or a size that names no member.
MonsterRig BuildMonsterRig(MonsterType type, MonsterSize size, Engine::Transform* parent = nullptr);
MonsterRig BuildMonsterRig(const MonsterSettingsData& design, MonsterSize size, Engine::Transform* parent = nullptr);

// The names of the clip player's clips for a size: "<Type><Size>_<Animation>" (as the designs'
// clip files are named).
std::string MonsterClipName(MonsterType type, MonsterSize size, MonsterAnimationType animation);

// The length in seconds of a clip: fitting the motion, a little longer for bigger monsters.
float MonsterClipLength(MonsterAnimationType animation, MonsterSize size);

// One of the six clips of an evolution, fitted to its rig: `Attack` lunges, `BattleCry` rears
// up, `Damage` flinches, `Die` topples and sinks (it holds its last pose: no loop), `Idle`
// breathes and `Running` bounds (both loop). Channels are the rig's part paths. Throws
// std::invalid_argument as BuildMonsterRig does.
std::shared_ptr<Engine::AnimationClip> BuildMonsterClip(MonsterType type, MonsterSize size,
                                                        MonsterAnimationType animation);

} // namespace Game
