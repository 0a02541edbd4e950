/*
 * Registers the meshes, materials and object templates for the pickups and for their thrown
 * copies. RegisterPickup makes the mesh and material at once and gives ObjectTemplates a builder,
 * which later loads both by name and assembles the object on a given root. RegisterThrowable adds
 * only a builder: it goes through the same BuildPickup with the name of an existing look, then
 * adds a trail. The look's name therefore ties the two together, and the matching pickup must be
 * registered before a thrown copy is built.
 */
#include "game/content/pickups/PickupsContent.h"

#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/level/LevelEffects.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Game::Content {

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::Vector3;
using Engine::Resources;

// The inner part floats this high over the road, so a bob never sinks it.
constexpr float HoverHeight = 0.9f;
// Centred at HoverHeight, the trigger reaches from 0.2 to 1.6 above the root.
constexpr float TriggerRadius = 0.7f;

struct Look {
    // Part of the mesh and material paths, so two looks must not share a name. The builders keep
    // this bare pointer, so it has to be a string literal or live as long.
    const char* Name;
    Color Body;
    Color Spark;
    std::function<Mesh()> Shape;
};

// Puts the view, the trigger and the burst on the root's side and the visible mesh under Inner.
// Moving Inner therefore moves the picture while the collider stays put. View must have the three
// handle fields filled in at the end.
template <class View>
void BuildPickup(Engine::GameObject& root, const Look& look) {
    const std::string name = look.Name;
    auto* view = root.AddComponent<View>();
    Engine::GameObject* inner = Engine::GameObject::Create("Inner", &root.GetTransform());
    // Inner rests at zero and Body carries the height, so Inner can be moved around its origin
    // without knowing HoverHeight.
    inner->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Engine::GameObject* body = Engine::GameObject::Create("Body", &inner->GetTransform());
    body->GetTransform().SetLocalPosition({0.0f, HoverHeight, 0.0f});
    // Loads what RegisterPickup stored under this name, so that has to be registered before the
    // template is built.
    body->AddComponent<Engine::MeshFilter>(Resources::Load<Mesh>("meshes/Pickups/" + name));
    body->AddComponent<Engine::MeshRenderer>(Resources::Load<Engine::Material>("materials/Pickups/" + name));
    auto* trigger = root.AddComponent<Engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(TriggerRadius);
    trigger->SetCenter({0.0f, HoverHeight, 0.0f});
    Engine::ParticleSystem* fx = AddBurst(root.GetTransform(), name + " collect", look.Body, look.Spark, 24, 4.0f);
    view->_localTransform = Engine::Handle<Engine::Transform>(&inner->GetTransform());
    view->_collider = Engine::Handle<Engine::Collider>(trigger);
    view->_collectFX = Engine::Handle<Engine::ParticleSystem>(fx);
}

// The shape function runs once, here; the objects built later load the resulting mesh by name.
template <class View>
void RegisterPickup(const char* templateName, const Look& look) {
    auto mesh = std::make_shared<Mesh>(look.Shape());
    mesh->Name = std::string("Pickup") + look.Name;
    Resources::Register<Mesh>(std::string("meshes/Pickups/") + look.Name, mesh);
    Resources::Register<Engine::Material>(std::string("materials/Pickups/") + look.Name,
                                          Engine::Material::Lit(std::string("Pickup") + look.Name, look.Body));
    // Captures the look by value, since the caller passes a temporary that is gone when the
    // builder runs.
    ObjectTemplates::Register(templateName, [look](Engine::GameObject& root) { BuildPickup<View>(root, look); });
}

// A thrown copy of a pickup: the same look, and a short trail in its colour that shows only in
// flight (the view switches it on and off).
template <class View>
void RegisterThrowable(const char* templateName, const char* lookName, const Color& color) {
    ObjectTemplates::Register(templateName, [lookName, color](Engine::GameObject& root) {
        // Shape stays empty because BuildPickup doesn't call it. The colour passed here reaches
        // only the burst and the trail; the body keeps the material of the registered pickup.
        BuildPickup<View>(root, Look{lookName, color, color, {}});
        auto* view = root.GetComponent<View>();
        // Needs BuildPickup to have set the view's local transform. Hanging there, at the body's
        // height, the trail follows the picture rather than the root.
        Engine::GameObject* trailObject = Engine::GameObject::Create("Trail", &view->LocalTransform());
        trailObject->GetTransform().SetLocalPosition({0.0f, HoverHeight, 0.0f});
        auto* trail = trailObject->AddComponent<Engine::TrailRenderer>();
        trail->Time = 0.25f;
        trail->StartWidth = 0.25f;
        trail->StartColor = color;
        // Ends in the same colour at zero alpha, so the tail fades without changing hue.
        trail->EndColor = color.WithAlpha(0.0f);
        trail->Emitting = false;
        view->_trailRenderer = Engine::Handle<Engine::TrailRenderer>(trail);
        view->_trailTime = trail->Time;
    });
}

Mesh Egg() {
    Mesh mesh = Engine::Primitives::Sphere(0.35f, 20, 12);
    // Stretches a radius of 0.35 to a half height of 0.455. The bounds must be recalculated
    // afterwards, as they still describe the sphere.
    for (auto& v : mesh.Vertices) v.y *= 1.3f;
    mesh.RecalculateBounds();
    return mesh;
}

// A cut stone: a cone on a flatter cone, point down.
Mesh Gem() {
    Mesh mesh = Engine::Primitives::Cone(0.32f, 0.18f, 8);
    // The same radius and the same 8 sides as the first cone let the two rims match; the half turn
    // about x points this one down.
    Engine::Primitives::Append(mesh, Engine::Primitives::Cone(0.32f, 0.42f, 8),
                               glm::mat4_cast(Engine::Rotation::Euler(180.0f, 0.0f, 0.0f)));
    return mesh;
}

Mesh Bolt() { return Engine::Primitives::Box({0.18f, 0.6f, 0.18f}); }

Mesh Key() {
    Mesh mesh = Engine::Primitives::Ring(0.12f, 0.22f, 0.0f, 360.0f, 24, 0.08f);
    // Lowered by 0.4, the 0.45 long shaft has its top at -0.175, between the ring's radii of 0.12
    // and 0.22, so it joins the band without crossing the hole.
    Engine::Primitives::Append(mesh, Engine::Primitives::Box({0.08f, 0.45f, 0.08f}),
                               glm::translate(Engine::Matrix4x4(1.0f), Vector3(0.0f, -0.4f, 0.0f)));
    return mesh;
}

Mesh Arrow(bool up) {
    Mesh mesh = Engine::Primitives::Cone(0.3f, 0.4f, 16);
    if (!up) {
        Mesh down = Engine::Primitives::Cone(0.3f, 0.4f, 16);
        // Emptied first because Append adds to what is there; otherwise the upright cone would
        // remain beside the turned one.
        mesh = Mesh();
        Engine::Primitives::Append(mesh, down, glm::mat4_cast(Engine::Rotation::Euler(180.0f, 0.0f, 0.0f)));
    }
    return mesh;
}

} // namespace

void PickupsContent::RegisterAssets() {
    RegisterPickup<BallView>("Pickups/VexballEgg", {"Egg", {0.98f, 0.93f, 0.78f, 1}, {1.0f, 1.0f, 1.0f, 1}, Egg});
    // Shares the egg's shape function, but its own name gives it a separate mesh and material.
    RegisterPickup<BallView>("Pickups/Vexball", {"Vexball", {0.55f, 0.3f, 0.95f, 1}, {0.9f, 0.7f, 1.0f, 1}, Egg});
    RegisterPickup<GemView>("Pickups/Gem", {"Gem", {0.2f, 0.85f, 0.95f, 1}, {0.8f, 1.0f, 1.0f, 1}, Gem});
    RegisterPickup<EnergyView>("Pickups/Energy", {"Energy", {1.0f, 0.85f, 0.1f, 1}, {1.0f, 1.0f, 0.6f, 1}, Bolt});
    RegisterPickup<KeyView>("Pickups/Key", {"Key", {0.95f, 0.7f, 0.2f, 1}, {1.0f, 0.9f, 0.5f, 1}, Key});
    // Shape takes no arguments, so a lambda fixes the arrow's direction.
    RegisterPickup<UpgraderView>("Pickups/Upgrader", {"Upgrader", {0.3f, 0.9f, 0.35f, 1}, {0.7f, 1.0f, 0.7f, 1},
                                                      [] { return Arrow(true); }});
    RegisterPickup<DowngraderView>("Pickups/Downgrader", {"Downgrader", {0.95f, 0.3f, 0.3f, 1}, {1.0f, 0.7f, 0.7f, 1},
                                                          [] { return Arrow(false); }});
    RegisterPickup<HealSphereView>("Pickups/HealSphere", {"HealSphere", {1.0f, 0.4f, 0.6f, 1}, {1.0f, 0.8f, 0.9f, 1},
                                                          [] { return Engine::Primitives::Sphere(0.3f, 20, 12); }});
    // The copies the throwing settings name; they reuse the pickups' meshes and materials.
    RegisterThrowable<BallView>("Throwables/Egg", "Egg", {0.98f, 0.93f, 0.78f, 1});
    // The second argument must be the name of a look registered above. The colour repeats that
    // look's body colour, so a change there has to be made here as well to keep burst and trail
    // matching.
    RegisterThrowable<BallView>("Throwables/Vexball", "Vexball", {0.55f, 0.3f, 0.95f, 1});
    RegisterThrowable<EnergyView>("Throwables/Energy", "Energy", {1.0f, 0.85f, 0.1f, 1});
    RegisterThrowable<KeyView>("Throwables/Key", "Key", {0.95f, 0.7f, 0.2f, 1});
}

} // namespace Game::Content
