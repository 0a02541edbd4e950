// What the settings name, built from primitives: the arena meshes, the environment materials and
// the level templates.
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/content/level/LevelBuilders.h"
#include "game/content/level/LevelContent.h"
#include "game/content/level/LevelEffects.h"
#include "game/content/level/LevelLooks.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/FinishTrackViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/scenery/CityViews.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Game::Content {

namespace {

using Engine::Material;
using Engine::Mesh;
using Engine::Resources;

// Arena floors: discs of the two sizes; their colliders are coarser discs of the same size.
constexpr float NormalArenaRadius = 9.0f;
constexpr float LargeArenaRadius = 12.0f;
constexpr float ArenaThickness = 0.3f;

// The road's end runs onto the arena floor: two surfaces at one height there fight over the
// depth buffer and flicker in stripes. The drawn floor sits this much over the road, so the arena's
// ground covers the road's end; too little to see from the camera yet well above the depth
// buffer's resolution at that distance. The floor's colliders stay flush with the road.
constexpr float ArenaFloorLift = 0.03f;

std::shared_ptr<Mesh> Disc(const std::string& name, float radius, int segments, float lift) {
    auto mesh = std::make_shared<Mesh>(Engine::Primitives::Cylinder(radius, ArenaThickness, segments));
    // The floor's top is at y = lift: flush with the road, or just over it.
    for (auto& v : mesh->Vertices) v.y += lift - ArenaThickness / 2.0f;
    mesh->RecalculateBounds();
    mesh->Name = name;
    return mesh;
}

std::shared_ptr<Material> SkyMaterial(const LevelLook& look) {
    auto material = Material::Unlit("Sky" + std::string(look.Name), look.SkyHorizon);
    material->SetColor("_TopColor", look.SkyTop);
    material->SetColor("_HorizonColor", look.SkyHorizon);
    material->SetColor("_BottomColor", look.SkyBottom);
    return material;
}

void RegisterMaterials() {
    for (const LevelLook& look : LevelLooks) {
        const std::string name(look.Name);
        Resources::Register<Material>("materials/Environment/Sky" + name, SkyMaterial(look));
        // The road is flat-shaded so that its colour reads the same in every light.
        Resources::Register<Material>("materials/Environment/Road" + name, Material::Unlit("Road" + name, look.Road));
        Resources::Register<Material>("materials/Environment/Arena" + name, Material::Lit("Arena" + name, look.Arena));
    }
    Resources::Register<Material>("materials/City/Blocks", Material::Lit("CityBlocks", CityColor));
    Resources::Register<Material>("materials/Level/FinishTrack", Material::Lit("FinishTrack", Engine::Color::White()));
    Resources::Register<Material>("materials/Level/Stadium", Material::Lit("Stadium", {0.85f, 0.85f, 0.9f, 1}));
    Resources::Register<Material>("materials/Level/Chest", Material::Lit("Chest", {0.75f, 0.45f, 0.15f, 1}));
    Resources::Register<Material>("materials/Level/ChestLid", Material::Lit("ChestLid", {0.95f, 0.75f, 0.20f, 1}));
}

void RegisterMeshes() {
    Resources::Register<Mesh>("meshes/Arena/Normal", Disc("ArenaNormal", NormalArenaRadius, 48, ArenaFloorLift));
    Resources::Register<Mesh>("meshes/Arena/Large", Disc("ArenaLarge", LargeArenaRadius, 64, ArenaFloorLift));
    Resources::Register<Mesh>("meshes/Arena/NormalCollider", Disc("ArenaNormalCollider", NormalArenaRadius, 16, 0.0f));
    Resources::Register<Mesh>("meshes/Arena/LargeCollider", Disc("ArenaLargeCollider", LargeArenaRadius, 16, 0.0f));
    Resources::Register<Mesh>("meshes/Level/RoadBlock",
                              std::make_shared<Mesh>(Engine::Primitives::Box({LevelContent::RoadWidth, 0.3f, 4.0f})));
    Resources::Register<Mesh>("meshes/Level/TrackSegment", std::make_shared<Mesh>(Engine::Primitives::Box({5.0f, 0.1f, 2.4f})));
}

} // namespace

namespace {

// An arena: the view on the root with its trigger, the floor (mesh, renderer, collider) and the
// centre. Used by the main arena and the middle-arena template.
template <class View>
View* BuildArena(Engine::GameObject& root) {
    Engine::GameObject* floor = Engine::GameObject::Create("Floor", &root.GetTransform());
    auto* filter = floor->AddComponent<Engine::MeshFilter>(Resources::Load<Mesh>("meshes/Arena/Normal"));
    auto* renderer = floor->AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/Environment/ArenaMeadow"));
    auto* collider = floor->AddComponent<Engine::MeshCollider>();
    collider->SetSharedMesh(Resources::Load<Mesh>("meshes/Arena/NormalCollider"));
    Engine::GameObject* center = Engine::GameObject::Create("Center", &root.GetTransform());
    // The arena hears the hero arriving over its whole floor.
    auto* trigger = root.AddComponent<Engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({NormalArenaRadius * 2.0f, 4.0f, NormalArenaRadius * 2.0f});
    trigger->SetCenter({0.0f, 2.0f, 0.0f});
    auto* view = root.AddComponent<View>();
    view->_centerTransform = Engine::Handle<Engine::Transform>(&center->GetTransform());
    view->_meshRenderer = Engine::Handle<Engine::MeshRenderer>(renderer);
    if constexpr (std::is_same_v<View, MainArenaView>) {
        view->_meshFilter = Engine::Handle<Engine::MeshFilter>(filter);
        view->_meshCollider = Engine::Handle<Engine::MeshCollider>(collider);
    } else {
        (void)filter;
    }
    return view;
}

} // namespace

MainArenaView* BuildMainArena(Engine::GameObject& root) { return BuildArena<MainArenaView>(root); }

// One painted segment of the finish track.
FinishTrackSegmentView* BuildTrackSegment(Engine::GameObject& root) {
    root.AddComponent<Engine::MeshFilter>(Resources::Load<Mesh>("meshes/Level/TrackSegment"));
    auto* renderer = root.AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/Level/FinishTrack"));
    auto* view = root.AddComponent<FinishTrackSegmentView>();
    view->_renderer = Engine::Handle<Engine::MeshRenderer>(renderer);
    return view;
}

FinishTrackEndSegmentView* BuildTrackEnd(Engine::GameObject& root) {
    root.AddComponent<Engine::MeshFilter>(Resources::Load<Mesh>("meshes/Level/TrackSegment"));
    auto* renderer = root.AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/Level/FinishTrack"));
    Engine::GameObject* label = Engine::GameObject::Create("Multiplier", &root.GetTransform());
    label->GetTransform().SetLocalPosition({0.0f, 0.06f, 0.0f});
    label->GetTransform().SetLocalRotation(Engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
    auto* text = label->AddComponent<Engine::Text3D>("X1.0");
    text->SetFontSize(1.2f);
    text->SetColor(Engine::Color::White());
    auto* view = root.AddComponent<FinishTrackEndSegmentView>();
    view->_renderer = Engine::Handle<Engine::MeshRenderer>(renderer);
    view->_multiplierText = Engine::Handle<Engine::Text3D>(text);
    return view;
}

void RegisterTemplates() {
    ObjectTemplates::Register("Arena/MiddleArena", [](Engine::GameObject& root) {
        auto* view = BuildArena<MiddleArenaView>(root);
        view->_winEffects.emplace_back(
            AddBurst(root.GetTransform(), "Win confetti", {1.0f, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1.0f, 1}, 80, 9.0f));
        view->_winEffects.emplace_back(AddFirework(root.GetTransform(), "Win firework", {1.0f, 0.4f, 0.6f, 1}));
    });
    ObjectTemplates::Register("Road/InfiniteSegment", [](Engine::GameObject& root) {
        root.AddComponent<Engine::MeshFilter>(Resources::Load<Mesh>("meshes/Level/RoadBlock"));
        root.AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/Environment/RoadMeadow"));
        // The block hears the hero leaving it: as tall as a runner, as long as the block.
        auto* trigger = root.AddComponent<Engine::BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetSize({LevelContent::RoadWidth, 4.0f, InfiniteRoadSegmentView::BlockLength});
        trigger->SetCenter({0.0f, 2.0f, 0.0f});
        root.AddComponent<InfiniteRoadSegmentView>();
    });
    ObjectTemplates::Register("City/Pattern", [](Engine::GameObject& root) {
        auto* filter = root.AddComponent<Engine::MeshFilter>();
        auto* renderer = root.AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/City/Blocks"));
        auto* view = root.AddComponent<CityPatternView>();
        view->_meshFilter = Engine::Handle<Engine::MeshFilter>(filter);
        view->_meshRenderer = Engine::Handle<Engine::MeshRenderer>(renderer);
    });
    ObjectTemplates::Register("FinishTrack/Segment", [](Engine::GameObject& root) { BuildTrackSegment(root); });
    ObjectTemplates::Register("FinishTrack/End", [](Engine::GameObject& root) { BuildTrackEnd(root); });
}

void LevelContent::RegisterAssets() {
    RegisterMaterials();
    RegisterMeshes();
    RegisterTemplates();
}

} // namespace Game::Content
