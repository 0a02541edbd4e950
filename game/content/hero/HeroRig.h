#pragma once

#include "engine/math/Color.h"
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/settings/features/SkinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class GameObject;
} // namespace Engine

namespace Game {

// The default hero character, a boy built from primitives, and his eight clips.
//
// Hierarchy (the part paths the clips animate, relative to the character's root):
//   <root>                       RigRenderer, ClipPlayer, CharacterView
//     Model                      the pose pivot at the feet
//       Model/Hips               the legs hang from it
//         Model/Hips/LegL, LegR
//         Model/Hips/Torso       the arms and the head sit on it
//           .../Torso/Head       Hair<Style> (one per hair style, hidden until shown), and
//                                HatRoot where a hat goes
//           .../Torso/ArmR       .../ArmR/GunPivot: the pivot a snapped gun turns; Gun (GunView)
//                                with its Muzzle and GripL, where the left hand holds it
//           .../Torso/ArmL       .../ArmL/ForearmL/HandL: the left arm's solver (GunIK) reaches
//                                GripL while the gun is snapped
namespace HeroRig {

// The clips the hero's table holds, in the order the gallery plays them.
inline constexpr AnimationTrigger Clips[] = {AnimationTrigger::Idle,    AnimationTrigger::Running,
                                             AnimationTrigger::Damage,  AnimationTrigger::Dying,
                                             AnimationTrigger::Upgrade, AnimationTrigger::Winning,
                                             AnimationTrigger::Happiness, AnimationTrigger::Posing};
// The height of the top of his head above his feet.
inline constexpr float Height = 1.95f;

// "animations/Hero/<Trigger>": the content path HeroSettings names each clip by.
std::string ClipPath(AnimationTrigger trigger);
// Length in seconds: a run stride of 0.5 s, short hits, a longer win.
float ClipLength(AnimationTrigger trigger);
// One clip fitted to the rig; Idle, Running and Posing loop, Dying holds its last pose, the
// others play once. Throws std::invalid_argument for a trigger the hero has no clip for.
std::shared_ptr<Engine::AnimationClip> BuildClip(AnimationTrigger trigger);
// Registers the eight clips at their content paths (before the settings load: HeroSettings
// loads them by path).
void RegisterClips();

// What tells one character from another: colours, build, hairs and gun.
struct CharacterLook {
    const char* Name = "Boy";
    Engine::Color Skin, Shirt, Trousers, Shoes, Hair, GunBody, GunBarrel;
    float Bulk = 1.0f; // shoulder and hip width
    // The hair styles the character has hair for, each shown for the hats that ask for it.
    std::vector<SkinHairStyle> HairStyles{SkinHairStyle::Cropped, SkinHairStyle::Full, SkinHairStyle::Headphones,
                                          SkinHairStyle::Hidden, SkinHairStyle::Sleek};
    GunSize Gun = GunSize::Small;
};

CharacterLook BoyLook();
// Fills an empty, inactive root with the boy: parts, renderer, clip player, CharacterView and
// the character gun with its muzzle.
void BuildBoy(Engine::GameObject& root);
// The same rig in another look: every character shares the boy's clips.
void BuildCharacter(Engine::GameObject& root, const CharacterLook& look);

} // namespace HeroRig

} // namespace Game
