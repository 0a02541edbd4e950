/*
 * Builds five kinds of gate from primitive meshes and registers them as object templates.
 * RegisterAssets registers the materials by path, then one builder per template name. A builder
 * receives the root object, adds the gate's view component, creates the parts, trigger boxes,
 * labels and effects, and stores handles to those the view needs in its fields. Builders look
 * materials up by the same path strings, so a path changed on one side must change on the other.
 * The helpers and sizes at the top keep frames, triggers and counters in line across the gates.
 */
#include "game/content/gates/GatesContent.h"

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/gates/GateIcons.h"
#include "game/content/level/LevelEffects.h"
#include "game/run/gates/ChestGateView.h"
#include "game/run/gates/EvoGateView.h"
#include "game/run/gates/GemParticleView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/gates/TriggerComponent.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Game::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Mesh;
using Engine::Resources;
using Engine::Transform;
using Engine::Vector3;

// Sizes shared by the gates: the road is about 6 units wide, a gate spans most of it.
constexpr float GateWidth = 3.2f;
// Half of this, 1.5, is the middle of a gate, where fields, targets and charge bursts are placed.
constexpr float GateHeight = 3.0f;
// The monster and chest gates double this depth, because something solid stands inside them.
constexpr float TriggerDepth = 0.6f;
// Clears the frame: the lintel is centred at 3.0 and 0.25 thick, so its top is at 3.125.
constexpr float CounterHeight = 3.6f;
constexpr float CounterFontSize = 0.7f;

// Looks up what RegisterMaterial stored under the same path, so registration has to come before a
// builder runs.
std::shared_ptr<Material> LoadMaterial(const std::string& path) { return Resources::Load<Material>(path); }

void RegisterMaterial(const std::string& path, std::shared_ptr<Material> material) {
    Resources::Register<Material>(path, std::move(material));
}

// Creates a child with a mesh and one material at a position local to the parent. The mesh is
// copied into a new shared object, so the caller may pass a temporary, and parts made from the
// same mesh do not share it.
GameObject* Part(const std::string& name, Transform& parent, const Mesh& mesh, const std::shared_ptr<Material>& material,
                 const Vector3& position = Vector3(0.0f)) {
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<Engine::MeshFilter>(std::make_shared<Mesh>(mesh));
    object->AddComponent<Engine::MeshRenderer>(material);
    return object;
}

// The root's trigger box: what bullets and the hero enter.
Engine::BoxCollider* TriggerBox(GameObject& root, const Vector3& size, const Vector3& center) {
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->SetTrigger(true);
    // Size and centre are local to the object that holds the box. On a root standing on the road,
    // a height of 3 needs a centre at y 1.5 to span 0 to 3; on a field object already raised to
    // 1.5 the centre stays at zero.
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

// The order of the sprites matters: a "<sprite=N>" tag in the text picks one by its index in this
// list.
Engine::Text3D* Label(const std::string& name, Transform& parent, const Vector3& position, float size,
                      std::vector<std::shared_ptr<Engine::Sprite>> sprites = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    auto* text = object->AddComponent<Engine::Text3D>();
    text->SetFontSize(size);
    text->SetBold(true);
    text->SetColor(Color::White());
    text->SetSprites(std::move(sprites));
    return text;
}

// Slow motes drifting up around a gate, looping.
Engine::ParticleSystem* AddAmbient(Transform& parent, const std::string& name, const Color& color) {
    // The emitter is a child of its own, so its position and settings stay apart from the gate's.
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    auto* effect = object->AddComponent<Engine::ParticleSystem>();
    effect->Main.Duration = 2.0f;
    effect->Main.Looping = true;
    effect->Main.PlayOnAwake = true;
    effect->Main.StartLifetime = Engine::MinMaxCurve(1.5f);
    effect->Main.StartSpeed = Engine::MinMaxCurve(0.8f);
    effect->Main.StartSize = Engine::MinMaxCurve(0.15f);
    effect->Main.StartColor = Engine::MinMaxGradient(color);
    // Twelve motes a second, each living 1.5 seconds, keep about 18 in the air.
    effect->Emission.RateOverTime = Engine::MinMaxCurve(12.0f);
    effect->Shape.ShapeType = Engine::ParticleSystemShapeType::Box;
    // As wide as the gate but almost flat, so the motes start along a line near the road.
    effect->Shape.BoxSize = Vector3(GateWidth, 0.1f, 0.3f);
    return effect;
}

// A burst for the charged state, built on the shared AddBurst. It is moved to the middle of the
// gate afterwards, because AddBurst is given no position, and its emitter becomes a sphere so that
// the particles leave in many directions.
Engine::ParticleSystem* AddCharge(Transform& parent, const std::string& name, const Color& color) {
    Engine::ParticleSystem* burst = AddBurst(parent, name, color, Color::White(), 40, 6.0f);
    burst->GetTransform().SetLocalPosition({0.0f, GateHeight * 0.5f, 0.0f});
    burst->Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    return burst;
}

// Two posts and a lintel: the frame of the gun and heal gates.
Mesh Frame(float width, float height) {
    // One post mesh serves both sides. Boxes are centred on their origin, so raising a post by
    // half its height puts its foot at y 0.
    Mesh mesh = Engine::Primitives::Box({0.25f, height, 0.25f});
    Mesh frame;
    Engine::Primitives::Append(frame, mesh, glm::translate(Engine::Matrix4x4(1.0f), Vector3(-width * 0.5f, height * 0.5f, 0.0f)));
    Engine::Primitives::Append(frame, mesh, glm::translate(Engine::Matrix4x4(1.0f), Vector3(width * 0.5f, height * 0.5f, 0.0f)));
    // The extra 0.25 is one post thickness. With a width of 3.2 the posts are centred at 1.6 to
    // each side and reach 1.725, which is just where the 3.45 wide lintel ends.
    Engine::Primitives::Append(frame, Engine::Primitives::Box({width + 0.25f, 0.25f, 0.25f}),
                               glm::translate(Engine::Matrix4x4(1.0f), Vector3(0.0f, height, 0.0f)));
    return frame;
}

// A flat patch on the road, a little above it so it never flickers into it.
Mesh Track(float width, float depth) { return Engine::Primitives::Plane(width, depth); }

// The shaft runs from y -0.6 up to 0 and meets the cone at the origin, so the arrow's origin lies
// between head and shaft. The tip points along positive y.
Mesh ArrowMesh() {
    Mesh arrow = Engine::Primitives::Cone(0.45f, 0.6f, 16);
    Engine::Primitives::Append(arrow, Engine::Primitives::Box({0.3f, 0.6f, 0.3f}),
                               glm::translate(Engine::Matrix4x4(1.0f), Vector3(0.0f, -0.3f, 0.0f)));
    return arrow;
}

// Two eight-sided cones joined base to base: a low crown and a longer point below. For a size of
// 0.18 they are 0.099 and 0.234 high. The lower one is turned by 180 degrees rather than mirrored,
// which keeps its triangles facing outwards.
Mesh GemMesh(float size) {
    Mesh mesh = Engine::Primitives::Cone(size, size * 0.55f, 8);
    Engine::Primitives::Append(mesh, Engine::Primitives::Cone(size, size * 1.3f, 8),
                               glm::mat4_cast(Engine::Rotation::Euler(180.0f, 0.0f, 0.0f)));
    return mesh;
}

// --- Monster gate ---

struct GateColorLook {
    // Also the ending of the material paths: "Orange" leads to ArcOrange, TrackOrange and
    // TextOrange.
    const char* Name;
    Color Arc;
};

// RegisterMaterials makes three materials from each entry. BuildMonsterGate loads the orange arc
// and track by name, so the "Orange" entry must stay, or the builder must change with it.
constexpr GateColorLook MonsterGateColors[] = {
    {"Orange", {1.0f, 0.6f, 0.12f, 1.0f}}, {"Blue", {0.18f, 0.55f, 1.0f, 1.0f}},  {"Green", {0.25f, 0.82f, 0.3f, 1.0f}},
    {"Purple", {0.64f, 0.28f, 1.0f, 1.0f}}, {"Red", {0.95f, 0.23f, 0.23f, 1.0f}}, {"Yellow", {1.0f, 0.84f, 0.12f, 1.0f}},
};

// Builds the arch, the coloured patch on the road, the counter and the effects, then wires them to
// the view. It starts in orange with white text; the handles to the three renderers let the view
// swap materials later.
void BuildMonsterGate(GameObject& root) {
    Transform& transform = root.GetTransform();
    auto* view = root.AddComponent<MonsterGateView>();
    // The box holds the monster standing in the gate: the overlap at the start looks there.
    TriggerBox(root, {GateWidth, GateHeight, TriggerDepth * 2.0f}, {0.0f, GateHeight * 0.5f, 0.0f});
    // One mesh for the arch and its posts, so the colour preset paints the whole of it.
    const float postHeight = GateHeight - GateWidth * 0.5f;
    // The half ring has an outer radius of 1.6 and an inner one of 1.3. Raised by the post height
    // of 1.4, its top comes to 3.0, the gate height.
    Mesh arch = Engine::Primitives::Ring(GateWidth * 0.5f - 0.3f, GateWidth * 0.5f, 0.0f, 180.0f, 32, 0.3f);
    for (float side : {-1.0f, 1.0f}) {
        // Each post is 0.3 wide and centred 1.45 from the middle, so it covers 1.3 to 1.6 and
        // continues the ring's band without a step. It hangs below the mesh origin, because the
        // whole arch is raised by postHeight.
        Engine::Primitives::Append(arch, Engine::Primitives::Box({0.3f, postHeight, 0.3f}),
                                   glm::translate(Engine::Matrix4x4(1.0f), Vector3(side * (GateWidth * 0.5f - 0.15f), -postHeight * 0.5f, 0.0f)));
    }
    GameObject* arc = Part("Arc", transform, arch, LoadMaterial("materials/Gates/ArcOrange"), {0.0f, postHeight, 0.0f});
    // The lift of 0.02 keeps the flat patch from lying in the same plane as the road.
    GameObject* track = Part("Track", transform, Track(GateWidth, 2.0f), LoadMaterial("materials/Gates/TrackOrange"), {0.0f, 0.02f, 0.0f});
    Engine::Text3D* counter = Label("Counter", transform, {0.0f, CounterHeight, 0.0f}, CounterFontSize);
    GameObject* target = GameObject::Create("Target", &transform);
    target->GetTransform().SetLocalPosition({0.0f, GateHeight * 0.5f, 0.0f});
    view->_gateRenderer = Engine::Handle<Engine::Renderer>(arc->GetComponent<Engine::MeshRenderer>());
    view->_trackRenderer = Engine::Handle<Engine::Renderer>(track->GetComponent<Engine::MeshRenderer>());
    // The same text component is stored twice: here as a renderer, for its material, and below as
    // text, for its content.
    view->_textRenderer = Engine::Handle<Engine::Renderer>(counter);
    view->_counterText = Engine::Handle<Engine::Text3D>(counter);
    view->_targetTransform = Engine::Handle<Transform>(&target->GetTransform());
    view->_particlesFX = Engine::Handle<Engine::ParticleSystem>(AddAmbient(transform, "Ambient", Color::White()));
    view->_chargedFX = Engine::Handle<Engine::ParticleSystem>(AddCharge(transform, "Charged", Color::White()));
    view->_isHidableCounter = true;
}

// --- Evolution gate ---

void BuildEvoGate(GameObject& root) {
    // The gate has two groups of children. Frame, field, arrow and ambient motes hang under
    // "Gate", which the view can move; the counter, charge track, target and charge burst hang
    // under the root and stay put when it does.
    Transform& transform = root.GetTransform();
    auto* view = root.AddComponent<EvoGateView>();
    // The track trigger is the root's box: bullets stop there only while the gate charges. It is
    // as wide as the swing of a movable gate.
    Engine::BoxCollider* trackBox = TriggerBox(root, {GateWidth + 3.0f, GateHeight, TriggerDepth}, {0.0f, GateHeight * 0.5f, 0.0f});
    auto* trackTrigger = root.AddComponent<TriggerComponent>();
    // Each TriggerComponent is tied to one collider, so the view can tell a touch on the track
    // from one on the field.
    trackTrigger->_collider = Engine::Handle<Engine::Collider>(trackBox);

    GameObject* gate = GameObject::Create("Gate", &transform);
    Transform& moving = gate->GetTransform();
    const std::shared_ptr<Material> frameMaterial = LoadMaterial("materials/Gates/EvoFrame");
    Part("Frame", moving, Frame(GateWidth, GateHeight), frameMaterial);
    // The field and the arrow start with the "Up" materials; the renderer handles set below give
    // the view access to change them.
    GameObject* field = Part("Field", moving, Engine::Primitives::Quad(GateWidth, GateHeight),
                             LoadMaterial("materials/Gates/EvoUpField"), {0.0f, GateHeight * 0.5f, 0.0f});
    // The box sits on the field object itself, so it moves with the gate, while the wider track
    // box remains on the root.
    Engine::BoxCollider* fieldBox = TriggerBox(*field, {GateWidth, GateHeight, TriggerDepth}, Vector3(0.0f));
    auto* fieldTrigger = field->AddComponent<TriggerComponent>();
    fieldTrigger->_collider = Engine::Handle<Engine::Collider>(fieldBox);
    // The arrow bobs on its local y around the middle of the field.
    GameObject* arrowRoot = GameObject::Create("ArrowRoot", &moving);
    // This outer object carries the offset, with the arrow slightly in front of the field. The
    // view is handed the inner ArrowBody, whose local position starts at zero, so it can move the
    // arrow without knowing the offset.
    arrowRoot->GetTransform().SetLocalPosition({0.0f, GateHeight * 0.5f, -0.2f});
    GameObject* arrowBody = GameObject::Create("ArrowBody", &arrowRoot->GetTransform());
    GameObject* arrow = Part("Arrow", arrowBody->GetTransform(), ArrowMesh(), LoadMaterial("materials/Gates/EvoUpArrow"));

    // The counter gets a parent object of its own, and the view holds both: the object as a whole
    // and the text inside it.
    GameObject* counterObject = GameObject::Create("CounterRoot", &transform);
    Engine::Text3D* counter = Label("Counter", counterObject->GetTransform(), {0.0f, CounterHeight, 0.0f}, CounterFontSize,
                                    {GateIcons::Energy()});
    // The patch is 3 deep and centred at z -2, so it covers z -3.5 to -0.5, on the same side as
    // the arrow.
    GameObject* chargeTrack = Part("ChargeTrack", transform, Track(GateWidth, 3.0f), LoadMaterial("materials/Gates/EvoChargeTrack"),
                                   {0.0f, 0.02f, -2.0f});
    GameObject* target = GameObject::Create("Target", &transform);
    target->GetTransform().SetLocalPosition({0.0f, GateHeight * 0.5f, 0.0f});

    view->_gateTransform = Engine::Handle<Transform>(&moving);
    view->_arrowTransform = Engine::Handle<Transform>(&arrowBody->GetTransform());
    view->_counterObject = Engine::Handle<GameObject>(counterObject);
    view->_chargeTrack = Engine::Handle<GameObject>(chargeTrack);
    view->_arrowRenderer = Engine::Handle<Engine::Renderer>(arrow->GetComponent<Engine::MeshRenderer>());
    view->_fieldRenderer = Engine::Handle<Engine::Renderer>(field->GetComponent<Engine::MeshRenderer>());
    view->_fieldTrigger = Engine::Handle<TriggerComponent>(fieldTrigger);
    view->_trackTrigger = Engine::Handle<TriggerComponent>(trackTrigger);
    view->_counterText = Engine::Handle<Engine::Text3D>(counter);
    view->_targetTransform = Engine::Handle<Transform>(&target->GetTransform());
    view->_particlesFX = Engine::Handle<Engine::ParticleSystem>(AddAmbient(moving, "Ambient", Color::White()));
    // The same blue as the "EvoCharge" materials, repeated by hand; change both together.
    view->_chargedFX = Engine::Handle<Engine::ParticleSystem>(AddCharge(transform, "Charged", {0.23f, 0.6f, 1.0f, 1.0f}));
    view->_isHidableCounter = true;
}

// --- Gun gate ---

void BuildGunGate(GameObject& root) {
    // Builds a framed gate with a translucent wall, a counter, a step label and three icons. It
    // has two charge bursts, green and red, matching its two sets of materials.
    Transform& transform = root.GetTransform();
    auto* view = root.AddComponent<GunGateView>();
    TriggerBox(root, {GateWidth, GateHeight, TriggerDepth}, {0.0f, GateHeight * 0.5f, 0.0f});
    // Both colour sets are stored in the view before any part is made, because the body and wall
    // below read their starting green materials from it.
    view->greenMaterial = LoadMaterial("materials/Gates/GunGreen");
    view->redMaterial = LoadMaterial("materials/Gates/GunRed");
    view->greenWallMaterial = LoadMaterial("materials/Gates/GunWallGreen");
    view->redWallMaterial = LoadMaterial("materials/Gates/GunWallRed");
    GameObject* body = Part("Body", transform, Frame(GateWidth, GateHeight), view->greenMaterial);
    GameObject* wall = Part("Wall", transform, Engine::Primitives::Quad(GateWidth, GateHeight), view->greenWallMaterial,
                            {0.0f, GateHeight * 0.5f, 0.0f});
    // Index 0 is rate, 1 is damage and 2 is resistance; text that uses these icons depends on this
    // order.
    Engine::Text3D* counter = Label("Counter", transform, {0.0f, CounterHeight, 0.0f}, CounterFontSize,
                                    {GateIcons::Rate(), GateIcons::Damage(), GateIcons::Resistance()});
    Engine::Text3D* step = Label("Step", transform, {0.0f, GateHeight * 0.5f, -0.1f}, 0.45f);
    // Makes a named parent with the icon as its child and returns the parent, so that an icon can
    // be shown or hidden as one object. The three calls use the same spot, 2.2 above the road, so
    // icons active together would overlap.
    auto icon = [&](const char* name, std::shared_ptr<Engine::Sprite> sprite) {
        GameObject* parent = GameObject::Create(name, &transform);
        parent->GetTransform().SetLocalPosition({0.0f, GateHeight * 0.5f + 0.7f, -0.1f});
        GameObject* image = GameObject::Create("Icon", &parent->GetTransform());
        image->AddComponent<Engine::SpriteRenderer>()->Sprite = std::move(sprite);
        return parent;
    };
    GameObject* target = GameObject::Create("Target", &transform);
    target->GetTransform().SetLocalPosition({0.0f, GateHeight * 0.5f, 0.0f});
    view->_rateParent = Engine::Handle<GameObject>(icon("Rate", GateIcons::Rate()));
    view->_damageParent = Engine::Handle<GameObject>(icon("Damage", GateIcons::Damage()));
    view->_resistanceParent = Engine::Handle<GameObject>(icon("Resistance", GateIcons::Resistance()));
    view->_stepText = Engine::Handle<Engine::Text3D>(step);
    view->meshRenderer = Engine::Handle<Engine::Renderer>(body->GetComponent<Engine::MeshRenderer>());
    view->wallMeshRenderer = Engine::Handle<Engine::Renderer>(wall->GetComponent<Engine::MeshRenderer>());
    view->_counterText = Engine::Handle<Engine::Text3D>(counter);
    view->_targetTransform = Engine::Handle<Transform>(&target->GetTransform());
    view->_chargedFX = Engine::Handle<Engine::ParticleSystem>(AddCharge(transform, "Charged", {0.3f, 0.95f, 0.35f, 1.0f}));
    view->_negativeChargeFX = Engine::Handle<Engine::ParticleSystem>(AddCharge(transform, "NegativeCharged", {0.95f, 0.25f, 0.25f, 1.0f}));
}

// --- Chest gate ---

constexpr int ChestGems = 10;

// Builds the chest, its labels, a hidden set of gems and the fireworks. The chest parts share one
// parent, so the view can move the chest through a single transform while the gems and labels stay
// where they are.
void BuildChestGate(GameObject& root) {
    Transform& transform = root.GetTransform();
    auto* view = root.AddComponent<ChestGateView>();
    TriggerBox(root, {GateWidth, GateHeight, TriggerDepth * 2.0f}, {0.0f, GateHeight * 0.5f, 0.0f});
    GameObject* chest = GameObject::Create("Chest", &transform);
    chest->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    Part("Body", chest->GetTransform(), Engine::Primitives::Box({1.8f, 1.1f, 1.2f}), LoadMaterial("materials/Gates/ChestWood"));
    // The lid rests exactly on the body: the body ends 0.55 above the chest's origin, and the lid,
    // 0.4 high and centred at 0.75, starts there.
    Part("Lid", chest->GetTransform(), Engine::Primitives::Box({1.9f, 0.4f, 1.3f}), LoadMaterial("materials/Gates/ChestWood"),
         {0.0f, 0.75f, 0.0f});
    // Slightly taller and deeper than body and lid together, so the gold stands out by 0.05 above
    // and below and by 0.025 in front of the lid instead of sharing its faces.
    Part("Band", chest->GetTransform(), Engine::Primitives::Box({0.3f, 1.6f, 1.35f}), LoadMaterial("materials/Gates/ChestGold"),
         {0.0f, 0.2f, 0.0f});
    Engine::Text3D* rewards = Label("Rewards", transform, {0.0f, 2.5f, 0.0f}, 0.6f, {GateIcons::Gem()});
    Engine::Text3D* counter = Label("Counter", transform, {0.0f, CounterHeight, 0.0f}, CounterFontSize);
    GameObject* gems = GameObject::Create("Gems", &transform);
    gems->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    // One mesh shared by the whole set of gems, unlike Part, which would copy it for each.
    const std::shared_ptr<Mesh> gemMesh = std::make_shared<Mesh>(GemMesh(0.18f));
    for (int i = 0; i < ChestGems; ++i) {
        GameObject* gem = GameObject::Create("Gem" + std::to_string(i), &gems->GetTransform());
        gem->AddComponent<Engine::MeshFilter>(gemMesh);
        auto* renderer = gem->AddComponent<Engine::MeshRenderer>(LoadMaterial("materials/Gates/ChestGem"));
        auto* trail = gem->AddComponent<Engine::TrailRenderer>();
        trail->Time = 0.25f;
        trail->StartColor = {0.4f, 0.95f, 1.0f, 0.8f};
        auto* particle = gem->AddComponent<GemParticleView>();
        particle->_renderer = Engine::Handle<Engine::Renderer>(renderer);
        particle->_trailRenderer = Engine::Handle<Engine::TrailRenderer>(trail);
        // The list keeps the order of creation, so entry 0 is "Gem0".
        view->_gems.emplace_back(particle);
    }
    // The gems start hidden through their container; activating that one object brings back the
    // whole set.
    gems->SetActive(false);
    // Two fireworks, gold and cyan. They have the same object name, so tell them apart by their
    // place in the list, not by name.
    for (const Color& color : {Color(1.0f, 0.8f, 0.2f, 1.0f), Color(0.3f, 0.9f, 1.0f, 1.0f)}) {
        view->_fireworksFX.emplace_back(AddFirework(transform, "Fireworks", color));
    }
    GameObject* target = GameObject::Create("Target", &transform);
    target->GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    view->_rewardsText = Engine::Handle<Engine::Text3D>(rewards);
    view->_chestTransform = Engine::Handle<Transform>(&chest->GetTransform());
    view->_gemsContainer = Engine::Handle<GameObject>(gems);
    view->_counterText = Engine::Handle<Engine::Text3D>(counter);
    view->_targetTransform = Engine::Handle<Transform>(&target->GetTransform());
    view->_chargedFX = Engine::Handle<Engine::ParticleSystem>(AddCharge(transform, "Charged", {1.0f, 0.85f, 0.3f, 1.0f}));
    view->_isHidableCounter = true;
    // Comes last on purpose: the view is given its own current rewards only once the handle to the
    // rewards label and the others are set.
    view->SetRewards(view->_rewards);
}

// --- Heal gate ---

void BuildHealGate(GameObject& root) {
    // The simplest gate here: its view receives a single handle, the field's trigger. It has no
    // counter, target or charge burst, and its box is on the field instead of the root.
    Transform& transform = root.GetTransform();
    auto* view = root.AddComponent<HealGateView>();
    Part("Frame", transform, Frame(GateWidth, GateHeight), LoadMaterial("materials/Gates/HealFrame"));
    GameObject* field = Part("Field", transform, Engine::Primitives::Quad(GateWidth, GateHeight), LoadMaterial("materials/Gates/HealField"),
                             {0.0f, GateHeight * 0.5f, 0.0f});
    Engine::BoxCollider* box = TriggerBox(*field, {GateWidth, GateHeight, TriggerDepth}, Vector3(0.0f));
    auto* trigger = field->AddComponent<TriggerComponent>();
    trigger->_collider = Engine::Handle<Engine::Collider>(box);
    // Two bars at the same centre, 3.6 above the road, form a plus sign; that is the height at
    // which other gates show their counter.
    Part("Cross", transform, Engine::Primitives::Box({0.9f, 0.3f, 0.2f}), LoadMaterial("materials/Gates/HealCross"),
         {0.0f, GateHeight + 0.6f, 0.0f});
    Part("CrossUp", transform, Engine::Primitives::Box({0.3f, 0.9f, 0.2f}), LoadMaterial("materials/Gates/HealCross"),
         {0.0f, GateHeight + 0.6f, 0.0f});
    // The returned pointer is not needed: the effect loops and starts by itself.
    AddAmbient(transform, "Ambient", {1.0f, 0.55f, 0.7f, 1.0f});
    view->_fieldTrigger = Engine::Handle<TriggerComponent>(trigger);
}

// Fills in the materials that the builders load, along with colour variants that a gate does not
// start with, such as the "EvoDown" set. A solid part and its translucent partner share one colour
// and differ in opacity.
void RegisterMaterials() {
    for (const GateColorLook& look : MonsterGateColors) {
        // A string is needed here, since two plain character pointers cannot be joined with a plus
        // sign.
        const std::string name = look.Name;
        const Color track(look.Arc.r, look.Arc.g, look.Arc.b, 0.45f);
        // Darker than the arch, so the count reads against the sky.
        const Color text(look.Arc.r * 0.75f, look.Arc.g * 0.75f, look.Arc.b * 0.75f, 1.0f);
        RegisterMaterial("materials/Gates/Arc" + name, Material::Lit("GateArc" + name, look.Arc));
        RegisterMaterial("materials/Gates/Track" + name, Material::Transparent("GateTrack" + name, track));
        RegisterMaterial("materials/Gates/Text" + name, Material::Unlit("GateText" + name, text));
    }
    // Each state's colour is defined once, so the arrow and the field of that state cannot drift
    // apart.
    const Color up(0.25f, 0.82f, 0.3f, 1.0f), down(0.9f, 0.22f, 0.23f, 1.0f), charge(0.23f, 0.6f, 1.0f, 1.0f);
    RegisterMaterial("materials/Gates/EvoUpArrow", Material::Lit("EvoUpArrow", up));
    RegisterMaterial("materials/Gates/EvoUpField", Material::Transparent("EvoUpField", {up.r, up.g, up.b, 0.5f}));
    RegisterMaterial("materials/Gates/EvoDownArrow", Material::Lit("EvoDownArrow", down));
    RegisterMaterial("materials/Gates/EvoDownField", Material::Transparent("EvoDownField", {down.r, down.g, down.b, 0.5f}));
    RegisterMaterial("materials/Gates/EvoChargeArrow", Material::Lit("EvoChargeArrow", charge));
    RegisterMaterial("materials/Gates/EvoChargeField", Material::Transparent("EvoChargeField", {charge.r, charge.g, charge.b, 0.5f}));
    // Fainter than the fields, 0.35 against 0.5, as it lies over the road.
    RegisterMaterial("materials/Gates/EvoChargeTrack", Material::Transparent("EvoChargeTrack", {charge.r, charge.g, charge.b, 0.35f}));
    RegisterMaterial("materials/Gates/EvoFrame", Material::Lit("EvoFrame", {0.92f, 0.92f, 0.95f, 1.0f}));
    RegisterMaterial("materials/Gates/GunGreen", Material::Lit("GunGreen", {0.2f, 0.85f, 0.3f, 1.0f}));
    RegisterMaterial("materials/Gates/GunRed", Material::Lit("GunRed", {0.9f, 0.2f, 0.2f, 1.0f}));
    RegisterMaterial("materials/Gates/GunWallGreen", Material::Transparent("GunWallGreen", {0.2f, 0.85f, 0.3f, 0.45f}));
    RegisterMaterial("materials/Gates/GunWallRed", Material::Transparent("GunWallRed", {0.9f, 0.2f, 0.2f, 0.45f}));
    RegisterMaterial("materials/Gates/ChestWood", Material::Lit("ChestWood", {0.62f, 0.38f, 0.18f, 1.0f}));
    RegisterMaterial("materials/Gates/ChestGold", Material::Lit("ChestGold", {1.0f, 0.8f, 0.2f, 1.0f}));
    // The same cyan as the gem icon beside the reward count.
    RegisterMaterial("materials/Gates/ChestGem", Material::Lit("ChestGem", {0.25f, 0.9f, 0.95f, 1.0f}));
    RegisterMaterial("materials/Gates/HealFrame", Material::Lit("HealFrame", {0.98f, 0.95f, 0.96f, 1.0f}));
    RegisterMaterial("materials/Gates/HealField", Material::Transparent("HealField", {1.0f, 0.45f, 0.65f, 0.45f}));
    RegisterMaterial("materials/Gates/HealCross", Material::Lit("HealCross", {1.0f, 0.3f, 0.45f, 1.0f}));
}

} // namespace

// Registers the materials before the templates, so that a builder finds them whenever it is run.
// The template names are the keys under which the gates are requested, and each is paired with a
// function that fills in an empty root object.
void GatesContent::RegisterAssets() {
    RegisterMaterials();
    ObjectTemplates::Register("Gates/MonsterGate", BuildMonsterGate);
    ObjectTemplates::Register("Gates/EvoGate", BuildEvoGate);
    ObjectTemplates::Register("Gates/GunGate", BuildGunGate);
    ObjectTemplates::Register("Gates/ChestGate", BuildChestGate);
    ObjectTemplates::Register("Gates/HealGate", BuildHealGate);
}

} // namespace Game::Content
