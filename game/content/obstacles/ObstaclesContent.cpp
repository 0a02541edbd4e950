/*
 * Builds the road's obstacles and brick walls from primitive meshes and registers each builder
 * under a template path. A builder gets an empty root, adds coloured pieces, puts trigger
 * colliders on the parts that hurt, and finishes with a view on the root that drives the obstacle.
 * In the moving obstacles, whatever turns or slides hangs under one child whose transform is
 * handed to the view, so the fixed pieces stay still. Both walls share one brick grid, whose
 * bodies are held in place until their view lets them go. Layers are configured before any
 * template is registered, because bricks and their floor are put on the bricks' layer.
 */
#include "game/content/obstacles/ObstaclesContent.h"

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/run/obstacles/BrickLayers.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/run/obstacles/WallView.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace Game::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Mesh;
using Engine::Transform;
using Engine::Vector3;

// Set by both hazard helpers on the object that holds the trigger, which is often a child such as
// the axe's blade and not the root.
constexpr const char* ObstacleTag = "Obstacle";

// The palette: hazards read as metal and warning paint against the road.
const Color Steel{0.55f, 0.58f, 0.62f, 1};
const Color DarkSteel{0.25f, 0.27f, 0.3f, 1};
const Color Danger{0.9f, 0.18f, 0.15f, 1};
const Color Warning{1.0f, 0.78f, 0.1f, 1};
const Color Wood{0.55f, 0.35f, 0.18f, 1};
const Color Brick{0.72f, 0.3f, 0.2f, 1};
const Color Mortar{0.85f, 0.8f, 0.7f, 1};

// Makes a lit material under a prefixed name: the piece "PostL" is painted with "ObstaclePostL".
std::shared_ptr<Engine::Material> Paint(const std::string& name, const Color& color) {
    return Engine::Material::Lit("Obstacle" + name, color);
}

// An empty object at a place local to its parent. Used by itself it serves as a pivot or slider;
// Piece adds a mesh and a material to it.
GameObject* Part(const char* name, Transform& parent, const Vector3& position = Vector3(0.0f)) {
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

// A drawn piece: a mesh in a colour, at a place under the parent.
GameObject* Piece(const char* name, Transform& parent, Mesh mesh, const Color& color, const Vector3& position,
                  const Vector3& euler = Vector3(0.0f)) {
    GameObject* object = Part(name, parent, position);
    // The angles are in degrees. Children and colliders added to the piece later turn with it.
    object->GetTransform().SetLocalRotation(Engine::Rotation::Euler(euler));
    object->AddComponent<Engine::MeshFilter>(std::make_shared<Mesh>(std::move(mesh)));
    object->AddComponent<Engine::MeshRenderer>(Paint(name, color));
    return object;
}

// A hazard box: a trigger on an object tagged "Obstacle".
Engine::BoxCollider* HazardBox(GameObject& object, const Vector3& size, const Vector3& center = Vector3(0.0f)) {
    object.SetTag(ObstacleTag);
    auto* box = object.AddComponent<Engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

// The capsule runs along the object's own y, as the cylinder meshes do, so on a piece that was
// turned, such as the hammer's head, it lies down together with the mesh.
Engine::CapsuleCollider* HazardCapsule(GameObject& object, float radius, float height, const Vector3& center) {
    object.SetTag(ObstacleTag);
    auto* capsule = object.AddComponent<Engine::CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter(center);
    return capsule;
}

// Puts the view on the root and tells it which child to move. The view type must have a _transform
// handle even if null is passed, because the assignment is compiled either way.
template <class View>
View* AddView(GameObject& root, Transform* movingPart) {
    auto* view = root.AddComponent<View>();
    if (movingPart) view->_transform = Engine::Handle<Transform>(movingPart);
    return view;
}

// --- The seven moving obstacles ---

// A gantry over the road with an axe hanging from its beam; the pivot swings about z.
void BuildAxe(GameObject& root) {
    Transform& t = root.GetTransform();
    Piece("PostL", t, Engine::Primitives::Box({0.3f, 4.6f, 0.3f}), DarkSteel, {-3.6f, 2.3f, 0.0f});
    Piece("PostR", t, Engine::Primitives::Box({0.3f, 4.6f, 0.3f}), DarkSteel, {3.6f, 2.3f, 0.0f});
    Piece("Beam", t, Engine::Primitives::Box({7.5f, 0.3f, 0.3f}), DarkSteel, {0.0f, 4.6f, 0.0f});
    // The pivot is just under the beam, and the handle's centre is half its length below it, so
    // the handle starts exactly at the pivot. Hanging straight down, the blade's centre is 4.4 -
    // 3.2 = 1.2 above the road.
    GameObject* pivot = Part("Pivot", t, {0.0f, 4.4f, 0.0f});
    Transform& p = pivot->GetTransform();
    Piece("Handle", p, Engine::Primitives::Box({0.15f, 3.0f, 0.15f}), Wood, {0.0f, -1.5f, 0.0f});
    GameObject* blade = Piece("Blade", p, Engine::Primitives::Box({1.4f, 0.9f, 0.12f}), Steel, {0.0f, -3.2f, 0.0f});
    Piece("Edge", blade->GetTransform(), Engine::Primitives::Box({1.5f, 0.12f, 0.14f}), Danger, {0.0f, -0.45f, 0.0f});
    // On the blade, so the trigger swings with it. It is 0.6 deep against the blade's 0.12, which
    // makes the thin blade easier to meet, while the handle and the gantry carry no trigger.
    HazardBox(*blade, {1.4f, 1.0f, 0.6f});
    AddView<ObstacleAxeView>(root, &p);
}

// A striped column with two fins, turning where it stands.
void BuildColumn(GameObject& root) {
    Transform& t = root.GetTransform();
    Piece("Base", t, Engine::Primitives::Cylinder(0.9f, 0.2f, 24), DarkSteel, {0.0f, 0.1f, 0.0f});
    GameObject* spin = Part("Spin", t);
    Transform& s = spin->GetTransform();
    Piece("Pillar", s, Engine::Primitives::Cylinder(0.55f, 3.0f, 24), Warning, {0.0f, 1.5f, 0.0f});
    // The bands sit at heights 0.6, 1.5 and 2.4. Their radius of 0.57 is slightly more than the
    // pillar's 0.55, so they show on its surface instead of sharing it.
    for (int i = 0; i < 3; ++i) {
        Piece("Stripe", s, Engine::Primitives::Cylinder(0.57f, 0.25f, 24), DarkSteel, {0.0f, 0.6f + 0.9f * i, 0.0f});
    }
    Piece("FinA", s, Engine::Primitives::Box({2.2f, 0.25f, 0.2f}), Danger, {0.0f, 1.0f, 0.0f});
    Piece("FinB", s, Engine::Primitives::Box({0.2f, 0.25f, 2.2f}), Danger, {0.0f, 2.0f, 0.0f});
    // Round about the column's axis, so turning does not change what it covers. It goes a little
    // past the pillar (0.7 against 0.55), while the fins reach 1.1.
    HazardCapsule(*spin, 0.7f, 3.0f, {0.0f, 1.5f, 0.0f});
    AddView<ObstacleColumnView>(root, &s);
}

// A post at the road's right edge holding a hammer whose handle lies across the road when it
// is down (0 degrees) and stands up at -75 degrees.
void BuildHammer(GameObject& root) {
    Transform& t = root.GetTransform();
    Piece("Post", t, Engine::Primitives::Box({0.5f, 1.0f, 0.5f}), DarkSteel, {3.4f, 0.5f, 0.0f});
    // The turning point is at the post, and the handle runs 3.6 towards negative x, so when the
    // hammer is down its head lies at x = -0.2, close to the middle of the road. At -75 degrees
    // the head is about 3.5 above the pivot.
    GameObject* pivot = Part("Pivot", t, {3.4f, 0.8f, 0.0f});
    Transform& p = pivot->GetTransform();
    Piece("Handle", p, Engine::Primitives::Box({3.6f, 0.2f, 0.2f}), Wood, {-1.8f, 0.0f, 0.0f});
    // Turned a quarter about x, so the head lies along the road, across the handle. The band and
    // the capsule belong to the head and need no turn of their own.
    GameObject* head = Piece("Head", p, Engine::Primitives::Cylinder(0.6f, 1.6f, 20), DarkSteel, {-3.6f, 0.0f, 0.0f},
                             {90.0f, 0.0f, 0.0f});
    Piece("Band", head->GetTransform(), Engine::Primitives::Cylinder(0.62f, 0.3f, 20), Danger, Vector3(0.0f));
    HazardCapsule(*head, 0.65f, 1.6f, Vector3(0.0f));
    auto* view = AddView<ObstacleHammerView>(root, &p);
    // The curve below picks a place in this range: 0 is the raised end at -75 and 1 is the lowered
    // end at 0. The 0.7 of the hero's arrival falls between the keys at 0.62 and 0.82, which both
    // hold 1, so the hammer is down.
    view->_angleRange = Corvane::DataTypes::FloatRange(-75.0f, 0.0f);
    // Up for most of the step, a fast strike, a short rest on the road and a slower lift: the
    // head comes down as the hero arrives (p = 0.7 at the obstacle).
    view->_curve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.45f, 0.0f}, {0.62f, 1.0f}, {0.82f, 1.0f}, {1.0f, 0.0f}});
}

// A rail across the road with a finned column sliding along it.
void BuildRailColumn(GameObject& root) {
    Transform& t = root.GetTransform();
    Piece("Rail", t, Engine::Primitives::Box({6.4f, 0.12f, 0.4f}), DarkSteel, {0.0f, 0.06f, 0.0f});
    Piece("StopL", t, Engine::Primitives::Box({0.2f, 0.4f, 0.5f}), Warning, {-3.2f, 0.2f, 0.0f});
    Piece("StopR", t, Engine::Primitives::Box({0.2f, 0.4f, 0.5f}), Warning, {3.2f, 0.2f, 0.0f});
    // Only this child slides. The pillar, cap, fin and trigger all belong to it, while the rail
    // and its stops stay on the root.
    GameObject* slider = Part("Slider", t);
    Transform& s = slider->GetTransform();
    Piece("Pillar", s, Engine::Primitives::Cylinder(0.45f, 2.6f, 20), Danger, {0.0f, 1.3f, 0.0f});
    // The pillar ends at 2.6, and a cone 0.4 high centred at 2.8 stands right on top of it.
    Piece("Cap", s, Engine::Primitives::Cone(0.5f, 0.4f, 20), Warning, {0.0f, 2.8f, 0.0f});
    Piece("Fin", s, Engine::Primitives::Box({1.6f, 0.2f, 0.2f}), Warning, {0.0f, 1.4f, 0.0f});
    HazardCapsule(*slider, 0.55f, 2.6f, {0.0f, 1.3f, 0.0f});
    AddView<ObstacleRailColumnView>(root, &s);
}

// A hub with bars sweeping round at hip height. A bar reaches 2.2 units from the hub, so the
// hero can always get past on the far side of the road from it.
constexpr float BarReach = 2.2f;

// The single and double rotators differ only in the view type and in the second bar.
template <class View>
void BuildRotator(GameObject& root, bool twoBars) {
    Transform& t = root.GetTransform();
    GameObject* hub = Piece("Hub", t, Engine::Primitives::Cylinder(0.5f, 1.4f, 20), DarkSteel, {0.0f, 0.7f, 0.0f});
    // The hub's object is already raised to its middle, so the capsule needs no offset. The hub is
    // outside the turning part and remains a hazard at the same place.
    HazardCapsule(*hub, 0.5f, 1.4f, Vector3(0.0f));
    GameObject* bars = Part("Bars", t, {0.0f, 0.9f, 0.0f});
    Transform& b = bars->GetTransform();
    GameObject* bar = Piece("Bar", b, Engine::Primitives::Box({2.0f * BarReach, 0.3f, 0.3f}), Danger, Vector3(0.0f));
    // Sits on the bar itself and so sweeps with it. It is 0.5 high and deep against the drawn 0.3,
    // a margin of 0.1 on each side.
    HazardBox(*bar, {2.0f * BarReach, 0.5f, 0.5f});
    if (twoBars) {
        // Raised by 0.35 so the bars pass clear of each other: the first one's top is 0.15 above
        // their common parent and this one's underside 0.2.
        GameObject* cross = Piece("CrossBar", b, Engine::Primitives::Box({0.3f, 0.3f, 2.0f * BarReach}), Warning,
                                  {0.0f, 0.35f, 0.0f});
        HazardBox(*cross, {0.5f, 0.5f, 2.0f * BarReach});
    }
    AddView<View>(root, &b);
}

// A toothed blade standing half out of a slot in the road, spinning about its axis.
void BuildSaw(GameObject& root) {
    Transform& t = root.GetTransform();
    Piece("Slot", t, Engine::Primitives::Box({2.8f, 0.1f, 0.5f}), DarkSteel, {0.0f, 0.05f, 0.0f});
    // With its centre at 0.2 and a radius of 1.2, the disc rises to 1.4 and the rest is below the
    // road. The still hazard on the root reaches 1.45.
    GameObject* blade = Part("Blade", t, {0.0f, 0.2f, 0.0f});
    Transform& b = blade->GetTransform();
    // The quarter turn about x makes the flat disc stand upright with its axis along z. The turn
    // is on the pieces and not on their parent, so the parent is free to spin about its own z.
    Piece("Disc", b, Engine::Primitives::Cylinder(1.2f, 0.08f, 32), Steel, Vector3(0.0f), {90.0f, 0.0f, 0.0f});
    Piece("Axle", b, Engine::Primitives::Cylinder(0.25f, 0.2f, 16), Danger, Vector3(0.0f), {90.0f, 0.0f, 0.0f});
    constexpr int Teeth = 12;
    for (int i = 0; i < Teeth; ++i) {
        // Twelve teeth, 30 degrees apart. For i = 3 the angle is 90, which puts the tooth at the
        // top (0, 1.25) with a rotation of 120 degrees. The position needs radians, while the
        // piece's rotation takes degrees.
        const float angle = 360.0f * static_cast<float>(i) / Teeth;
        const float radians = glm::radians(angle);
        // Each tooth leans forward, so the spin (and its direction) shows.
        Piece("Tooth", b, Engine::Primitives::Box({0.22f, 0.3f, 0.06f}), DarkSteel,
              {1.25f * std::cos(radians), 1.25f * std::sin(radians), 0.0f}, {0.0f, 0.0f, angle + 30.0f});
    }
    // The hazard stays still on the root: the part of the blade above the road.
    HazardBox(root, {2.6f, 1.5f, 0.4f}, {0.0f, 0.7f, 0.0f});
    AddView<ObstacleSawView>(root, &b);
}

// --- Spikes ---

template <class View>
void BuildSpikes(GameObject& root, int columns, int rows) {
    Transform& t = root.GetTransform();
    constexpr float Pitch = 0.5f;
    const float width = Pitch * static_cast<float>(columns);
    const float depth = Pitch * static_cast<float>(rows);
    Piece("Plate", t, Engine::Primitives::Box({width + 0.2f, 0.1f, depth + 0.2f}), DarkSteel, {0.0f, 0.05f, 0.0f});
    // All the cones are joined into one mesh, so even the largest field, 10 by 4, is drawn as a
    // single piece and not as forty objects.
    Mesh cones;
    for (int x = 0; x < columns; ++x) {
        for (int z = 0; z < rows; ++z) {
            // Each cone stands in the middle of its cell, which centres the field on the root.
            // Three columns make a width of 1.5 and give x = -0.5, 0 and 0.5.
            const Vector3 at(-width * 0.5f + Pitch * (x + 0.5f), 0.3f, -depth * 0.5f + Pitch * (z + 0.5f));
            Engine::Primitives::Append(cones, Engine::Primitives::Cone(0.18f, 0.5f, 8),
                                       glm::translate(Engine::Matrix4x4(1.0f), at));
        }
    }
    Piece("Spikes", t, std::move(cones), Steel, Vector3(0.0f));
    // One box over the whole field, from the road up to 0.6, just above the cones' tips at 0.55.
    // It is on the root, so the root is what gets the tag.
    HazardBox(root, {width, 0.6f, depth}, {0.0f, 0.3f, 0.0f});
    root.AddComponent<View>();
}

// --- Walls ---

constexpr float BrickWidth = 1.0f;
constexpr float BrickHeight = 0.5f;
constexpr float BrickDepth = 0.5f;
// Taken off the width and the height of the mesh and the collider alike, while the grid spacing
// stays whole. Neighbours are therefore 0.02 apart and do not touch while they are stacked.
constexpr float BrickGap = 0.02f;
constexpr int BrickColumns = 8;
constexpr int BrickRows = 5;
// Follows from the grid: 8 columns give a width of 8 and 5 rows a height of 2.5. Labels, triggers
// and the floor are placed from these values, so they follow a change to the bricks.
constexpr float WallWidth = BrickWidth * BrickColumns;
constexpr float WallHeight = BrickHeight * BrickRows;

// Four lists kept in step: the same index means the same brick in each, so anything added to one
// must be added to all.
struct BrickSet {
    std::vector<Engine::Handle<Engine::Rigidbody>> Bodies;
    std::vector<Engine::Handle<Engine::BoxCollider>> Colliders;
    std::vector<int> Columns;
    std::vector<int> Rows;
};

// A grid of brick bodies, held (kinematic, no gravity) until a wall bursts, on the bricks' layer.
BrickSet BuildBricks(Transform& parent) {
    BrickSet set;
    // The mesh and the material are made once and shared by all forty bricks.
    auto mesh = std::make_shared<Mesh>(Engine::Primitives::Box({BrickWidth - BrickGap, BrickHeight - BrickGap, BrickDepth}));
    auto material = Paint("Brick", Brick);
    // Rows go from the bottom up and each is filled from the left, so a brick's index is row * 8 +
    // column. The first brick's centre is at (-3.5, 0.25).
    for (int row = 0; row < BrickRows; ++row) {
        for (int column = 0; column < BrickColumns; ++column) {
            GameObject* brick = Part("Brick", parent,
                                     {-WallWidth * 0.5f + BrickWidth * (column + 0.5f), BrickHeight * (row + 0.5f), 0.0f});
            brick->SetLayer(BrickLayers::Bricks);
            brick->AddComponent<Engine::MeshFilter>(mesh);
            brick->AddComponent<Engine::MeshRenderer>(material);
            auto* collider = brick->AddComponent<Engine::BoxCollider>();
            collider->SetSize({BrickWidth - BrickGap, BrickHeight - BrickGap, BrickDepth});
            auto* body = brick->AddComponent<Engine::Rigidbody>();
            body->SetMass(0.5f);
            body->SetKinematic(true);
            body->SetUseGravity(false);
            set.Bodies.emplace_back(body);
            set.Colliders.emplace_back(collider);
            set.Columns.push_back(column);
            set.Rows.push_back(row);
        }
    }
    return set;
}

// The ground the bricks land on: a slab level with the road, behind and around the wall.
void BuildBrickFloor(Transform& parent) {
    // The slab is 0.5 thick and centred at -0.25, so its top is level with the road at 0. Its
    // depth of 24 around z = 6 covers -6 to 18, mostly behind the wall, where the bricks fly. It
    // has no body of its own.
    GameObject* floor = Part("BrickFloor", parent, {0.0f, -0.25f, 6.0f});
    floor->SetLayer(BrickLayers::Bricks);
    floor->AddComponent<Engine::BoxCollider>()->SetSize({WallWidth + 16.0f, 0.5f, 24.0f});
}

// Returns the text component so the wall can hand it to its view; the multiplier wall also reaches
// the label's object through it.
Engine::Text3D* BuildLabel(Transform& parent, const char* text, float size, const Vector3& position) {
    GameObject* label = Part("Label", parent, position);
    auto* text3d = label->AddComponent<Engine::Text3D>(text);
    text3d->SetFontSize(size);
    text3d->SetBold(true);
    text3d->SetColor(Mortar);
    return text3d;
}

void BuildDamageableWall(GameObject& root) {
    Transform& t = root.GetTransform();
    GameObject* bricks = Part("Bricks", t);
    BrickSet set = BuildBricks(bricks->GetTransform());
    BuildBrickFloor(t);
    // In front of the wall, facing the hero.
    Engine::Text3D* label = BuildLabel(t, "3", 1.4f, {0.0f, WallHeight * 0.5f, -BrickDepth * 0.5f - 0.05f});
    // The trigger is 0.4 deeper than the bricks, so it stands out 0.2 on either side and is met
    // before the bricks themselves.
    Engine::BoxCollider* trigger = HazardBox(root, {WallWidth, WallHeight, BrickDepth + 0.4f}, {0.0f, WallHeight * 0.5f, 0.0f});
    auto* view = root.AddComponent<DamageableWallView>();
    // The same number the label starts with; change the two together.
    view->count = 3;
    view->text = Engine::Handle<Engine::Text3D>(label);
    // This view needs only the bodies. The colliders, columns and rows are dropped with the set.
    view->bricks = std::move(set.Bodies);
    view->triggerCollider = Engine::Handle<Engine::Collider>(trigger);
}

// A multiplier wall: the boss breaks through its main trigger; the middle bricks are the part
// the ragdoll knocks out.
void BuildMultiplierWall(GameObject& root) {
    Transform& t = root.GetTransform();
    GameObject* bricks = Part("Bricks", t);
    BrickSet set = BuildBricks(bricks->GetTransform());
    // Set up by hand and not through HazardBox, because that would tag the wall as an obstacle.
    auto* main = root.AddComponent<Engine::BoxCollider>();
    main->SetTrigger(true);
    main->SetSize({WallWidth, WallHeight, BrickDepth + 0.4f});
    main->SetCenter({0.0f, WallHeight * 0.5f, 0.0f});
    Engine::Text3D* label = BuildLabel(t, "X1.0", 1.2f, {0.0f, WallHeight * 0.5f, -BrickDepth * 0.5f - 0.05f});
    // Shrinks the label from full scale to nothing. It is only prepared here and handed to the
    // view as its hide tween.
    auto* hide = label->GetGameObject().AddComponent<Corvane::Animation::TweenScale>();
    hide->SetTarget(&label->GetTransform());
    hide->SetValue(1.0f, 0.0f);
    hide->SetTimings(0.25f, 0.0f);
    auto* view = root.AddComponent<WallView>();
    view->_multiplierText = Engine::Handle<Engine::Text3D>(label);
    view->_hideMultiplierTween = Engine::Handle<Corvane::Animation::Base::Tween>(hide);
    view->_mainCollider = Engine::Handle<Engine::Collider>(main);
    // Has to run before the bodies are moved into the view below, as the set's list is given up
    // there.
    for (size_t i = 0; i < set.Bodies.size(); ++i) {
        // Columns 2 to 5 of 0 to 7 and rows 0 to 3 of 0 to 4: a block of 16 bricks that leaves out
        // the top row and two columns at each side. These bricks are in both of the view's lists.
        const bool middle = set.Columns[i] >= 2 && set.Columns[i] <= 5 && set.Rows[i] <= 3;
        if (middle) view->_bricksPart.push_back(set.Bodies[i]);
    }
    view->_bricks = std::move(set.Bodies);
    view->_bricksColliders = std::move(set.Colliders);
}

} // namespace

void ObstaclesContent::RegisterAssets() {
    // Comes first, so the bricks' layer is set up before any wall can be built from the templates
    // below.
    BrickLayers::Configure();
    ObjectTemplates::Register("Obstacles/Axe", BuildAxe);
    ObjectTemplates::Register("Obstacles/Column", BuildColumn);
    ObjectTemplates::Register("Obstacles/Hammer", BuildHammer);
    ObjectTemplates::Register("Obstacles/RailColumn", BuildRailColumn);
    ObjectTemplates::Register("Obstacles/Rotator", [](GameObject& root) { BuildRotator<ObstacleRotatorView>(root, false); });
    ObjectTemplates::Register("Obstacles/RotatorDouble",
                              [](GameObject& root) { BuildRotator<ObstacleRotatorDoubleView>(root, true); });
    ObjectTemplates::Register("Obstacles/Saw", BuildSaw);
    // The numbers are columns and rows of cones at a spacing of 0.5, so the three fields measure
    // 1.5 by 1.5, 3 by 1.5 and 5 by 2.
    ObjectTemplates::Register("Obstacles/SpikesSmall", [](GameObject& root) { BuildSpikes<SpikesSmallView>(root, 3, 3); });
    ObjectTemplates::Register("Obstacles/SpikesMedium", [](GameObject& root) { BuildSpikes<SpikesMediumView>(root, 6, 3); });
    ObjectTemplates::Register("Obstacles/SpikesLarge", [](GameObject& root) { BuildSpikes<SpikesLargeView>(root, 10, 4); });
    ObjectTemplates::Register("Obstacles/DamageableWall", BuildDamageableWall);
    ObjectTemplates::Register("Walls/MultiplierWall", BuildMultiplierWall);
}

// Places only the root for the multiplier walls in the scene; the walls themselves come from their
// template.
void ObstaclesContent::Build(Engine::Transform& contextRoot) {
    GameObject* walls = GameObject::Create(MultiplierWallsName, &contextRoot);
    walls->AddComponent<WallsView>();
    // Shown only by the multiplier walls' controller.
    walls->SetActive(false);
}

} // namespace Game::Content
