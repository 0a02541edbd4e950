/*
 * Builds a hero character from primitives, and the animation clips that move it. BuildCharacter
 * creates a tree of named joints under the root, hangs coloured meshes on them through one
 * RigRenderer, and wires the gun, the left-hand solver and CharacterView. The clips are code too:
 * each pose function maps a moment between 0 and 1 to joint angles, ClipTable pairs it with a
 * trigger, length and wrap mode, and BuildClip turns it into curves. The two halves meet in joint
 * paths such as "Model/Hips/Torso", so renaming or moving a joint means changing both.
 */
#include "game/content/hero/HeroRig.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/RigRenderer.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/shell/utils/GunIK.h"
#include "engine/animation/LimbIK.h"
#include "game/shell/data/GameEnum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace Game::HeroRig {

namespace {

namespace Prim = Engine::Primitives;
using Engine::Vector3;

// The boy's colours: a blue shirt, dark trousers, brown hair, an orange toy gun.
const Engine::Color Skin{1.0f, 0.80f, 0.66f, 1.0f};
const Engine::Color Shirt{0.20f, 0.45f, 0.92f, 1.0f};
const Engine::Color Trousers{0.20f, 0.22f, 0.32f, 1.0f};
// Also the colour of the eyes, which use this constant rather than look.Shoes and so stay dark on
// every character.
const Engine::Color Shoes{0.12f, 0.12f, 0.14f, 1.0f};
const Engine::Color Hair{0.36f, 0.21f, 0.10f, 1.0f};
const Engine::Color GunBody{0.95f, 0.55f, 0.10f, 1.0f};
const Engine::Color GunBarrel{0.25f, 0.25f, 0.28f, 1.0f};

// Tied to LegLength: the leg joints lie 0.05 below the hips at 0.80, and the shoes are centred
// 0.80 below those, at the root's own height. Change one without the other and the feet float or
// sink.
constexpr float HipsHeight = 0.85f;
constexpr float TorsoLength = 0.6f;
// HatContent keeps the same 0.2 as its head radius, so hats fit only while the two agree.
constexpr float HeadRadius = 0.2f;
constexpr float ArmLength = 0.55f;
constexpr float LegLength = 0.85f;
constexpr float Pi = 3.14159265f;

Engine::Matrix4x4 At(const Vector3& position, const Vector3& scale = Vector3(1.0f)) {
    return glm::scale(glm::translate(Engine::Matrix4x4(1.0f), position), scale);
}

Engine::Mesh Colored(Engine::Mesh mesh, const Engine::Color& color) {
    Prim::Colorize(mesh, color);
    return mesh;
}

std::shared_ptr<const Engine::Mesh> Shape(std::initializer_list<std::pair<Engine::Mesh, Engine::Matrix4x4>> parts) {
    auto mesh = std::make_shared<Engine::Mesh>();
    for (const auto& [part, transform] : parts) Prim::Append(*mesh, part, transform);
    return mesh;
}

// The joint turns about its own origin, so at is the pivot in the parent's space and the mesh is
// modelled around it; limbs hang down along -y from shoulder or hip. A null mesh gives a bare
// joint, used for the anchors and the model node.
Engine::Transform& Part(const char* name, Engine::Transform& parent, const Vector3& at, RigRenderer& renderer,
                        std::shared_ptr<const Engine::Mesh> mesh) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(at);
    if (mesh) renderer.AddPart(object->GetTransform(), std::move(mesh));
    return object->GetTransform();
}

// One pose of the rig at a moment of a clip: the angles of each joint (degrees) and the whole
// body's lift, tilt and size.
struct Pose {
    Vector3 ModelPosition{0.0f};
    Vector3 ModelEuler{0.0f};
    float ModelScale = 1.0f;
    Vector3 Torso{0.0f};
    Vector3 Head{0.0f};
    Vector3 ArmL{0.0f};
    Vector3 ArmR{0.0f};
    Vector3 LegL{0.0f};
    Vector3 LegR{0.0f};
};

using PoseAt = std::function<Pose(float t)>;

// With whole cycles it is 0 at both t = 0 and t = 1, which lets looped clips repeat without a
// jump.
float Wave(float t, float cycles = 1.0f) { return std::sin(2.0f * Pi * cycles * t); }
// 0 -> 1 -> 0 over the clip.
float Bump(float t) { return std::sin(Pi * Engine::Mathf::Clamp01(t)); }

// One slow breath: the scale goes between 0.985 and 1.015 while torso, head and arms sway on the
// same wave. The arms use opposite signs about z because they mirror each other.
Pose IdlePose(float t) {
    Pose pose;
    pose.ModelScale = 1.0f + 0.015f * Wave(t);
    pose.Torso = {2.0f * Wave(t), 0.0f, 0.0f};
    pose.Head = {0.0f, 6.0f * Wave(t), 0.0f};
    pose.ArmL = {0.0f, 0.0f, 6.0f + 2.0f * Wave(t)};
    pose.ArmR = {-20.0f, 0.0f, -6.0f - 2.0f * Wave(t)}; // the gun arm held a little forward
    return pose;
}

// The legs swing in opposite directions and the left arm against the left leg, as in a real
// stride. The gun arm swings only between -55 and -35 degrees, so it stays in front of the body.
Pose RunningPose(float t) {
    Pose pose;
    const float swing = Wave(t);
    // The absolute value gives two rises per stride, one for each step: at t = 0.25 and t = 0.75
    // the legs are at their full 40 degrees and the body is 0.06 up.
    pose.ModelPosition = {0.0f, 0.06f * std::fabs(Wave(t, 1.0f)), 0.0f};
    pose.Torso = {10.0f, 4.0f * swing, 0.0f};
    pose.LegL = {40.0f * swing, 0.0f, 0.0f};
    pose.LegR = {-40.0f * swing, 0.0f, 0.0f};
    pose.ArmL = {-35.0f * swing, 0.0f, 8.0f};
    pose.ArmR = {-45.0f + 10.0f * swing, 0.0f, -8.0f};
    return pose;
}

Pose DamagePose(float t) {
    Pose pose = IdlePose(0.0f);
    const float hit = Bump(t);
    pose.ModelPosition = {0.0f, 0.0f, -0.12f * hit};
    pose.Torso = {-25.0f * hit, 0.0f, 0.0f};
    pose.Head = {-15.0f * hit, 0.0f, 0.0f};
    pose.ArmL = {-30.0f * hit, 0.0f, 25.0f * hit};
    pose.ArmR = {-30.0f * hit, 0.0f, -25.0f * hit};
    return pose;
}

Pose DyingPose(float t) {
    Pose pose;
    // Reaches 1 at t = 0.8, so the body lies still for the last fifth of the clip.
    const float fall = Engine::Mathf::Clamp01(t * 1.25f);
    // Eases out: the fall begins fast and settles slowly. At t = 0.4 fall is 0.5 and eased already
    // 0.75.
    const float eased = 1.0f - (1.0f - fall) * (1.0f - fall);
    pose.ModelEuler = {-85.0f * eased, 0.0f, 0.0f};
    pose.ModelPosition = {0.0f, 0.08f * eased, -0.3f * eased};
    pose.ArmL = {-150.0f * eased, 0.0f, 20.0f};
    pose.ArmR = {-150.0f * eased, 0.0f, -20.0f};
    pose.LegL = {10.0f * eased, 0.0f, 0.0f};
    pose.LegR = {-5.0f * eased, 0.0f, 0.0f};
    return pose;
}

Pose UpgradePose(float t) {
    Pose pose;
    const float up = Bump(t);
    pose.ModelScale = 1.0f + 0.15f * up;
    pose.ModelPosition = {0.0f, 0.15f * up, 0.0f};
    pose.ArmL = {0.0f, 0.0f, 20.0f + 120.0f * up};
    pose.ArmR = {0.0f, 0.0f, -20.0f - 120.0f * up};
    return pose;
}

Pose WinningPose(float t) {
    Pose pose;
    // Two cycles with the sign removed make four hops; in a clip of 1.2 seconds that is one every
    // 0.3 seconds.
    const float hop = std::fabs(Wave(t, 2.0f));
    pose.ModelPosition = {0.0f, 0.25f * hop, 0.0f};
    pose.ArmL = {0.0f, 0.0f, 150.0f + 15.0f * Wave(t, 2.0f)};
    pose.ArmR = {0.0f, 0.0f, -150.0f - 15.0f * Wave(t, 2.0f)};
    pose.LegL = {-15.0f * hop, 0.0f, 0.0f};
    pose.LegR = {-15.0f * hop, 0.0f, 0.0f};
    pose.Head = {-10.0f * hop, 0.0f, 0.0f};
    return pose;
}

Pose HappinessPose(float t) {
    Pose pose = RunningPose(t);
    const float hop = Bump(t);
    // Adds to the bounce from RunningPose instead of replacing it, so the legs keep running under
    // the jump; only the arms are overwritten.
    pose.ModelPosition.y += 0.2f * hop;
    pose.ArmL = {0.0f, 0.0f, 10.0f + 110.0f * hop};
    pose.ArmR = {-45.0f * (1.0f - hop), 0.0f, -10.0f - 60.0f * hop};
    return pose;
}

Pose PosingPose(float t) {
    Pose pose;
    pose.ModelEuler = {0.0f, 15.0f * Wave(t), 0.0f};
    pose.Torso = {0.0f, 0.0f, 3.0f * Wave(t)};
    // The head turns against the body: at the peak 15 degrees one way and 10 back leave the face 5
    // degrees off the front.
    pose.Head = {-5.0f, -10.0f * Wave(t), 0.0f};
    pose.ArmL = {0.0f, 0.0f, 45.0f}; // hand on the hip
    pose.ArmR = {-80.0f, 20.0f, -10.0f}; // the gun shown off
    pose.LegL = {0.0f, 0.0f, 8.0f};
    pose.LegR = {0.0f, 0.0f, -8.0f};
    return pose;
}

// A plain function pointer, not a PoseAt, keeps the entry a literal type that the constexpr table
// can hold.
struct ClipEntry {
    AnimationTrigger Trigger;
    float Length;
    Engine::WrapMode Wrap;
    Pose (*At)(float);
};

// The looped poses are built on whole waves, so their ends match. The fall holds its last frame,
// since a return to the start would stand the hero up again. Lengths are in seconds.
constexpr ClipEntry ClipTable[] = {
    {AnimationTrigger::Idle, 2.0f, Engine::WrapMode::Loop, &IdlePose},
    {AnimationTrigger::Running, 0.5f, Engine::WrapMode::Loop, &RunningPose},
    {AnimationTrigger::Damage, 0.4f, Engine::WrapMode::Once, &DamagePose},
    {AnimationTrigger::Dying, 1.0f, Engine::WrapMode::ClampForever, &DyingPose},
    {AnimationTrigger::Upgrade, 0.8f, Engine::WrapMode::Once, &UpgradePose},
    {AnimationTrigger::Winning, 1.2f, Engine::WrapMode::Loop, &WinningPose},
    {AnimationTrigger::Happiness, 0.6f, Engine::WrapMode::Once, &HappinessPose},
    {AnimationTrigger::Posing, 2.0f, Engine::WrapMode::Loop, &PosingPose},
};

// A trigger without a row throws, and since RegisterClips only stores factories, the error appears
// when the clip is built or its length is asked for, not at registration.
const ClipEntry& Entry(AnimationTrigger trigger) {
    for (const ClipEntry& entry : ClipTable)
        if (entry.Trigger == trigger) return entry;
    throw std::invalid_argument("The hero has no clip for " + ToString(trigger) + ".");
}

} // namespace

std::string ClipPath(AnimationTrigger trigger) { return "animations/Hero/" + ToString(trigger); }

float ClipLength(AnimationTrigger trigger) { return Entry(trigger).Length; }

// Each curve holds its own copy of the pose function's pointer, runs the whole function and keeps
// a single field, so the joints share one formula and stay in step. ForearmL and HandL get no
// curve here; the bend of that elbow is left to the left-arm solver.
std::shared_ptr<Engine::AnimationClip> BuildClip(AnimationTrigger trigger) {
    const ClipEntry& entry = Entry(trigger);
    auto clip = Engine::AnimationClip::Create("Hero_" + ToString(trigger), entry.Length, entry.Wrap);
    Pose (*at)(float) = entry.At;
    using Engine::ClipProperty;
    // Every clip writes every joint, so a clip never inherits a limb left bent by the one before.
    clip->Animate("Model", ClipProperty::LocalPosition, [at](float t) { return at(t).ModelPosition; });
    clip->Animate("Model", ClipProperty::LocalEuler, [at](float t) { return at(t).ModelEuler; });
    clip->Animate("Model", ClipProperty::LocalScale, [at](float t) { return Vector3(at(t).ModelScale); });
    clip->Animate("Model/Hips/Torso", ClipProperty::LocalEuler, [at](float t) { return at(t).Torso; });
    clip->Animate("Model/Hips/Torso/Head", ClipProperty::LocalEuler, [at](float t) { return at(t).Head; });
    clip->Animate("Model/Hips/Torso/ArmL", ClipProperty::LocalEuler, [at](float t) { return at(t).ArmL; });
    clip->Animate("Model/Hips/Torso/ArmR", ClipProperty::LocalEuler, [at](float t) { return at(t).ArmR; });
    clip->Animate("Model/Hips/LegL", ClipProperty::LocalEuler, [at](float t) { return at(t).LegL; });
    clip->Animate("Model/Hips/LegR", ClipProperty::LocalEuler, [at](float t) { return at(t).LegR; });
    return clip;
}

void RegisterClips() {
    for (AnimationTrigger trigger : Clips) {
        Engine::Resources::RegisterFactory<Engine::AnimationClip>(ClipPath(trigger), [trigger] { return BuildClip(trigger); });
    }
}

namespace {

// The hair a hat asks for: one part per style under the head, all hidden until one is shown.
std::shared_ptr<const Engine::Mesh> HairMesh(SkinHairStyle style, const Engine::Color& hair) {
    const float r = HeadRadius;
    // Hair is placed from the head joint, with the skull's centre at r: the main sphere of each
    // style is centred between 1.3 r and 1.45 r to lift it above the brow, and its small negative
    // z pulls it back off the face.
    switch (style) {
    case SkinHairStyle::Cropped: // short, close to the skull
        return Shape({{Colored(Prim::Sphere(r, 20, 14), hair), At(Vector3(0.0f, r * 1.3f, -0.03f), Vector3(1.05f, 0.62f, 1.05f))}});
    case SkinHairStyle::Full: // a full mop over the brow and down the back
        return Shape({{Colored(Prim::Sphere(r, 20, 14), hair), At(Vector3(0.0f, r * 1.35f, -0.04f), Vector3(1.14f, 0.78f, 1.14f))},
                      {Colored(Prim::Sphere(r * 0.8f, 16, 10), hair), At(Vector3(0.0f, r * 0.9f, -r * 0.55f), Vector3(1.1f, 1.0f, 0.7f))}});
    case SkinHairStyle::Sleek: // flat and combed back
        return Shape({{Colored(Prim::Sphere(r, 20, 14), hair), At(Vector3(0.0f, r * 1.45f, -0.06f), Vector3(1.02f, 0.45f, 1.12f))}});
    case SkinHairStyle::Headphones: { // cropped hair under a band with two cups
        const Engine::Color band{0.15f, 0.15f, 0.18f, 1.0f};
        auto mesh = std::make_shared<Engine::Mesh>();
        Prim::Append(*mesh, Colored(Prim::Sphere(r, 20, 14), hair), At(Vector3(0.0f, r * 1.3f, -0.03f), Vector3(1.05f, 0.6f, 1.05f)));
        Prim::Append(*mesh, Colored(Prim::Ring(r * 1.08f, r * 1.2f, 0.0f, 180.0f, 24, 0.05f), band),
                     At(Vector3(0.0f, r * 1.05f, 0.0f))); // from ear to ear over the crown
        for (float side : {-1.0f, 1.0f})
            Prim::Append(*mesh, Colored(Prim::Cylinder(0.07f, 0.06f, 12), band),
                         glm::rotate(At(Vector3(side * r * 1.12f, r * 1.0f, 0.0f)), Pi * 0.5f, Vector3(0, 0, 1)));
        return mesh;
    }
    case SkinHairStyle::Hidden: // tucked under the hat: nothing shows
        // Part still makes an object for this style, without a mesh, so a hat can ask for it like
        // the others.
        return nullptr;
    }
    return nullptr;
}

} // namespace

// Fields not set here, such as HairStyles, Bulk and Gun, keep the defaults of CharacterLook.
CharacterLook BoyLook() {
    CharacterLook look;
    look.Name = "Boy";
    look.Skin = Skin;
    look.Shirt = Shirt;
    look.Trousers = Trousers;
    look.Shoes = Shoes;
    look.Hair = Hair;
    look.GunBody = GunBody;
    look.GunBarrel = GunBarrel;
    return look;
}

void BuildBoy(Engine::GameObject& root) { BuildCharacter(root, BoyLook()); }

// Meant for one call per root, as each call adds a full set of components and joints.
void BuildCharacter(Engine::GameObject& root, const CharacterLook& look) {
    Engine::Transform& rootTransform = root.GetTransform();
    auto* renderer = root.AddComponent<RigRenderer>();
    // Colours live in the vertex colours; the one material carries the shader values (the
    // damage flash) for every part.
    renderer->SetSharedMaterial(Engine::Material::Lit(root.Name(), Engine::Color::White()));
    auto* player = root.AddComponent<Engine::ClipPlayer>();

    // A node between root and hips for the clips to move, tilt and scale, which leaves the root's
    // own transform free for whoever places the character.
    Engine::Transform& model = Part("Model", rootTransform, Vector3(0.0f), *renderer, nullptr);
    Engine::Transform& hips = Part("Hips", model, Vector3(0.0f, HipsHeight, 0.0f), *renderer,
                                   Shape({{Colored(Prim::Box(Vector3(0.42f * look.Bulk, 0.18f, 0.24f)), look.Trousers), At(Vector3(0.0f))}}));
    // The side is -1 for left and +1 for right along x. Bulk widens the stance and the hips
    // together but leaves the legs' thickness alone.
    for (float side : {-1.0f, 1.0f}) {
        Part(side < 0 ? "LegL" : "LegR", hips, Vector3(0.11f * side * look.Bulk, -0.05f, 0.0f), *renderer,
             Shape({{Colored(Prim::Capsule(0.085f, LegLength - 0.05f), look.Trousers), At(Vector3(0.0f, -LegLength * 0.5f + 0.05f, 0.0f))},
                    {Colored(Prim::Box(Vector3(0.16f, 0.09f, 0.26f)), look.Shoes), At(Vector3(0.0f, -LegLength + 0.05f, 0.04f))}}));
    }
    Engine::Transform& torso = Part("Torso", hips, Vector3(0.0f, 0.05f, 0.0f), *renderer,
                                    Shape({{Colored(Prim::Capsule(0.2f, TorsoLength + 0.1f), look.Shirt),
                                            At(Vector3(0.0f, TorsoLength * 0.5f, 0.0f), Vector3(1.1f * look.Bulk, 1.0f, 0.75f))}}));
    Engine::Transform& head = Part(
        "Head", torso, Vector3(0.0f, TorsoLength + 0.05f, 0.0f), *renderer,
        Shape({{Colored(Prim::Sphere(HeadRadius, 20, 14), look.Skin), At(Vector3(0.0f, HeadRadius, 0.0f))},
               {Colored(Prim::Sphere(0.03f, 8, 6), Shoes), At(Vector3(-0.07f, HeadRadius * 1.05f, HeadRadius * 0.92f))},
               {Colored(Prim::Sphere(0.03f, 8, 6), Shoes), At(Vector3(0.07f, HeadRadius * 1.05f, HeadRadius * 0.92f))}}));
    // The top of the skull: the head sphere is centred at HeadRadius, so its crown is at twice
    // that, 0.4 above the head joint. Hats are modelled from this point.
    Engine::Transform& hatRoot = Part("HatRoot", head, Vector3(0.0f, HeadRadius * 2.0f, 0.0f), *renderer, nullptr);
    std::vector<HairData> hairs;
    for (SkinHairStyle style : look.HairStyles) {
        Engine::Transform& hair = Part(("Hair" + ToString(style)).c_str(), head, Vector3(0.0f), *renderer, HairMesh(style, look.Hair));
        hairs.push_back(HairData{style, Engine::Handle<Engine::GameObject>(&hair.GetGameObject())});
    }

    // The right arm carries the gun in its hand; the left arm has an elbow so that its hand can
    // reach the gun's front grip when the gun is snapped.
    Engine::Transform& armR = Part("ArmR", torso, Vector3(0.27f * look.Bulk, TorsoLength - 0.02f, 0.0f), *renderer,
                                   Shape({{Colored(Prim::Capsule(0.065f, ArmLength), look.Shirt), At(Vector3(0.0f, -ArmLength * 0.5f, 0.0f))},
                                          {Colored(Prim::Sphere(0.07f, 10, 8), look.Skin), At(Vector3(0.0f, -ArmLength, 0.0f))}}));
    // Elbow and hand each lie 0.275 further down the chain, so the left arm is as long as the
    // right when straight. The capsules are made a little longer than half so that they overlap at
    // the elbow.
    const float half = ArmLength * 0.5f;
    Engine::Transform& armL = Part("ArmL", torso, Vector3(-0.27f * look.Bulk, TorsoLength - 0.02f, 0.0f), *renderer,
                                   Shape({{Colored(Prim::Capsule(0.065f, half + 0.06f), look.Shirt), At(Vector3(0.0f, -half * 0.5f, 0.0f))}}));
    Engine::Transform& forearmL = Part("ForearmL", armL, Vector3(0.0f, -half, 0.0f), *renderer,
                                       Shape({{Colored(Prim::Capsule(0.06f, half + 0.04f), look.Shirt), At(Vector3(0.0f, -half * 0.5f, 0.0f))},
                                              {Colored(Prim::Sphere(0.07f, 10, 8), look.Skin), At(Vector3(0.0f, -half, 0.0f))}}));
    Engine::Transform& handL = Part("HandL", forearmL, Vector3(0.0f, -half, 0.0f), *renderer, nullptr);

    // The character gun: in the right hand, its muzzle along the hand's forward.
    Engine::Transform& pivot = Part("GunPivot", armR, Vector3(0.0f, -ArmLength, 0.05f), *renderer, nullptr);
    Engine::Transform& gunTransform = Part(
        "Gun", pivot, Vector3(0.0f), *renderer,
        Shape({{Colored(Prim::Box(Vector3(0.09f, 0.14f, 0.24f)), look.GunBody), At(Vector3(0.0f, 0.0f, 0.08f))},
               {Colored(Prim::Cylinder(0.03f, 0.2f, 10), look.GunBarrel), glm::rotate(At(Vector3(0.0f, 0.03f, 0.25f)), Pi * 0.5f, Vector3(1, 0, 0))}}));
    // At z 0.36, just past the barrel's end at 0.35, so the flash and the projectile origin lie
    // outside the gun.
    Engine::Transform& muzzle = Part("Muzzle", gunTransform, Vector3(0.0f, 0.03f, 0.36f), *renderer, nullptr);
    // A child of the gun, so the target for the left hand follows wherever the gun goes.
    Engine::Transform& grip = Part("GripL", gunTransform, Vector3(-0.06f, -0.02f, 0.2f), *renderer, nullptr);
    auto* flash = muzzle.GetGameObject().AddComponent<Engine::ParticleSystem>();
    // Does not play by itself; each play gives one burst of 4 particles that live 0.08 seconds.
    flash->Main.PlayOnAwake = false;
    flash->Main.Looping = false;
    flash->Main.Duration = 0.1f;
    flash->Main.StartLifetime = Engine::MinMaxCurve(0.08f);
    flash->Main.StartSpeed = Engine::MinMaxCurve(1.5f);
    flash->Main.StartSize = Engine::MinMaxCurve(0.12f);
    flash->Main.StartColor = Engine::MinMaxGradient(Engine::Color{1.0f, 0.9f, 0.4f, 1.0f});
    flash->Emission.RateOverTime = Engine::MinMaxCurve(0.0f);
    flash->Emission.Bursts = {Engine::ParticleSystem::Burst{0.0f, 4, 1, 0.01f}};
    auto* gun = gunTransform.GetGameObject().AddComponent<GunView>();
    gun->gunSize = look.Gun;
    gun->_isCharacterGun = true;
    gun->_projectileOrigin = Engine::Handle<Engine::Transform>(&muzzle);
    gun->_gunMuzzleFlashVFX = Engine::Handle<Engine::ParticleSystem>(flash);

    // The left hand's solver, released (weight 0) until the gun is snapped.
    auto* ik = armL.GetGameObject().AddComponent<Engine::LimbIK>();
    ik->Upper = Engine::Handle<Engine::Transform>(&armL);
    ik->Lower = Engine::Handle<Engine::Transform>(&forearmL);
    ik->End = Engine::Handle<Engine::Transform>(&handL);
    ik->Target = Engine::Handle<Engine::Transform>(&grip);
    ik->PositionWeight = 0.0f;
    ik->RotationWeight = 0.0f;
    auto* gunIk = root.AddComponent<GunIK>();
    gunIk->_limbIkList.push_back(Engine::Handle<Engine::LimbIK>(ik));

    auto* character = root.AddComponent<CharacterView>();
    character->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(player);
    character->_renderer = Engine::Handle<Engine::Renderer>(renderer);
    character->_hatRootTransform = Engine::Handle<Engine::Transform>(&hatRoot);
    character->_gunIK = Engine::Handle<GunIK>(gunIk);
    // The list is moved out, so hairs must not be read after this line.
    character->_hairData = std::move(hairs);
}

} // namespace Game::HeroRig
