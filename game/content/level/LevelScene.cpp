// The level's objects of the game scene "Main".
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineStripRenderer.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/level/LevelBuilders.h"
#include "game/content/level/LevelContent.h"
#include "game/content/level/LevelEffects.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/EffectsInitializer.h"
#include "game/run/level/FinishTrackViews.h"
#include "game/run/level/LevelView.h"
#include "game/run/level/PlaceholderViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/scenery/ChestView.h"
#include "game/run/scenery/CityViews.h"
#include "game/run/scenery/ConfettiView.h"
#include "game/run/scenery/SunView.h"

#include <cmath>
#include <numbers>

namespace Game::Content {

namespace {

using Engine::GameObject;
using Engine::Material;
using Engine::Mesh;
using Engine::Resources;

// Deduces T from the pointer, so setting a view's field needn't name the component type. The
// handle carries the pointer's exact static type; a field typed on a base class, such as the
// chest's _openAnimation, gets its Handle written out instead.
template <class T>
Engine::Handle<T> HandleOf(T* component) {
    return Engine::Handle<T>(component);
}

// Returns the object so that callers can hang more components on it. The size goes into the mesh
// and the local scale is left alone. The position is in the parent's space, and the callers'
// numbers treat it as the box's centre: the chest's base is 1.2 high and placed at y 0.6, so it
// stands on y 0.
GameObject* AddBox(Engine::Transform& parent, const std::string& name, const Engine::Vector3& size,
                   const Engine::Vector3& position, const std::string& material) {
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<Engine::MeshFilter>(std::make_shared<Mesh>(Engine::Primitives::Box(size)));
    object->AddComponent<Engine::MeshRenderer>(Resources::Load<Material>(material));
    return object;
}

// The LevelView sits on the level object while the spline and the renderer sit on its road child,
// so the view reaches them through handles, set once both components exist.
void BuildLevelRoot(Engine::Transform& parent) {
    GameObject* level = GameObject::Create(LevelContent::LevelName, &parent);
    GameObject* road = GameObject::Create(LevelContent::RoadName, &level->GetTransform());
    auto* spline = road->AddComponent<Engine::SplineComponent>();
    auto* strip = road->AddComponent<Engine::SplineStripRenderer>();
    strip->Settings.Width = LevelContent::RoadWidth;
    // The filter takes the strip's own mesh instead of a new one, so the strip has to be added
    // before it.
    road->AddComponent<Engine::MeshFilter>(strip->SharedMesh());
    auto* roadRenderer =
        road->AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/Environment/RoadMeadow"));
    auto* view = level->AddComponent<LevelView>();
    view->_spline = HandleOf(spline);
    view->_splineMesh = HandleOf(roadRenderer);

    // The pad the hero stands on before the road begins.
    GameObject* pad = AddBox(level->GetTransform(), "RoadStart", {LevelContent::RoadWidth, 0.3f, 6.0f}, {0.0f, -0.15f, -3.0f},
                             "materials/Environment/RoadMeadow");
    // The pad is 0.3 thick around y -0.15 and 6 long around z -3, so its top lies at y 0 and it
    // covers z -6 to 0, ending at the level's origin. It shares RoadWidth with the strip, which
    // keeps the two edges in line.
    pad->AddComponent<RoadStartSegmentView>()->_meshRenderer = HandleOf(pad->GetComponent<Engine::MeshRenderer>());
}

void BuildMainArena(Engine::Transform& parent) {
    GameObject* arena = GameObject::Create(LevelContent::MainArenaName, &parent);
    // The qualified name reaches the builder that takes a GameObject and returns the view
    // completed below. An unqualified call would find this function first and stop there.
    MainArenaView* view = Game::Content::BuildMainArena(*arena);
    // The stadium of gym levels: a ring of stands around the floor, hidden until a gym level.
    Mesh stands;
    // The stands are 18 degrees apart and their inner faces lie at radius 11.5 - 0.75 = 10.75. A
    // 20-sided ring of that radius has sides of 2 * 10.75 * tan(9 degrees), about 3.41, so boxes
    // 3.4 wide just meet along the inside. Change the count, the radius or the width together, or
    // gaps or overlaps appear.
    constexpr int StandsCount = 20;
    for (int i = 0; i < StandsCount; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / StandsCount;
        const Engine::Quaternion turn = Engine::Rotation::Euler(0.0f, angle, 0.0f);
        const Engine::Vector3 at = turn * Engine::Vector3(0.0f, 1.2f, 11.5f);
        // The matrix turns the box about its own centre first and then moves it to its place on
        // the ring; the other order would turn the already rotated position a second time. All
        // stands go into one mesh, so one renderer draws the ring.
        Engine::Primitives::Append(stands, Engine::Primitives::Box({3.4f, 2.4f, 1.5f}),
                                   glm::translate(Engine::Matrix4x4(1.0f), at) * glm::mat4_cast(turn));
    }
    GameObject* stadium = GameObject::Create("Stadium", &arena->GetTransform());
    stadium->AddComponent<Engine::MeshFilter>(std::make_shared<Mesh>(std::move(stands)));
    stadium->AddComponent<Engine::MeshRenderer>(Resources::Load<Material>("materials/Level/Stadium"));
    stadium->SetActive(false);
    view->_stadium = HandleOf(stadium);
    // At z 9 the point stays inside the stands, whose inner faces begin at 10.75.
    GameObject* finisher = GameObject::Create("FinisherPoint", &arena->GetTransform());
    finisher->GetTransform().SetLocalPosition({0.0f, 0.0f, 9.0f});
    view->_finisherPoint = HandleOf(&finisher->GetTransform());
}

void BuildPlaceholdersAndSun(Engine::Transform& parent) {
    GameObject::Create("SkinPlaceholder", &parent)->AddComponent<SkinPlaceholderView>();
    GameObject::Create("LetterPlaceholder", &parent)->AddComponent<LetterPlaceholderView>();

    // The tilt sits on the inner light object, so the outer one keeps an unrotated frame, and the
    // view is handed the inner transform.
    GameObject* sun = GameObject::Create("Sun", &parent);
    GameObject* light = GameObject::Create("Sun Light", &sun->GetTransform());
    light->GetTransform().SetLocalRotation(Engine::Rotation::Euler(50.0f, -30.0f, 0.0f));
    auto* lamp = light->AddComponent<Engine::Light>();
    lamp->Intensity = 1.0f;
    sun->AddComponent<SunView>()->_innerTransform = HandleOf(&light->GetTransform());
}

void BuildChest(Engine::Transform& parent) {
    GameObject* chest = GameObject::Create("Chest", &parent);
    // Placed and shown by the chest ending of bonus levels.
    chest->SetActive(false);
    AddBox(chest->GetTransform(), "Base", {2.0f, 1.2f, 1.4f}, {0.0f, 0.6f, 0.0f}, "materials/Level/Chest");
    GameObject* hinge = GameObject::Create("Hinge", &chest->GetTransform());
    // The hinge lies on the base's top edge: y 1.2 is the base's height and z 0.7 half its depth
    // of 1.4. The lid is shifted by half its own depth, -0.75, so its edge rests on the hinge and
    // turning the hinge swings the lid about that edge. Resizing the base or the lid means moving
    // these offsets too.
    hinge->GetTransform().SetLocalPosition({0.0f, 1.2f, 0.7f});
    AddBox(hinge->GetTransform(), "Lid", {2.1f, 0.4f, 1.5f}, {0.0f, 0.2f, -0.75f}, "materials/Level/ChestLid");
    auto* open = chest->AddComponent<Corvane::Animation::TweenRotation>();
    open->SetTarget(&hinge->GetTransform());
    open->SetValues({0.0f, 0.0f, 0.0f}, {-110.0f, 0.0f, 0.0f});
    open->SetTimings(0.6f, 0.0f);
    auto* view = chest->AddComponent<ChestView>();
    // HandleOf would give a handle to TweenRotation here, so the base type is named.
    view->_openAnimation = Engine::Handle<Corvane::Animation::Base::Tween>(open);
    view->_openFX = HandleOf(AddBurst(chest->GetTransform(), "OpenFX", {1.0f, 0.95f, 0.6f, 1}, Engine::Color::White(), 40, 4.0f));
    view->_gemsFountainFX =
        HandleOf(AddBurst(chest->GetTransform(), "GemsFountain", {0.3f, 0.9f, 1.0f, 1}, {0.6f, 0.4f, 1.0f, 1}, 60, 8.0f));
    // One colour per firework: the loop bound of 3 has to match this array. The x positions come
    // out as -4, 0 and 4, all on the hinge's side of the chest.
    const Engine::Color colors[] = {{1.0f, 0.35f, 0.35f, 1}, {0.35f, 1.0f, 0.5f, 1}, {0.4f, 0.6f, 1.0f, 1}};
    for (int i = 0; i < 3; ++i) {
        Engine::ParticleSystem* firework = AddFirework(chest->GetTransform(), "Firework " + std::to_string(i + 1), colors[i]);
        firework->GetTransform().SetLocalPosition({-4.0f + 4.0f * static_cast<float>(i), 0.0f, 3.0f});
        view->_fireworks.emplace_back(firework);
    }
}

void BuildConfetti(Engine::Transform& parent) {
    GameObject* confetti = GameObject::Create("Confetti", &parent);
    auto* view = confetti->AddComponent<ConfettiView>();
    // Three bursts a set, left, middle and right of the arena, in each set's colours.
    struct Set {
        const char* Name;
        // Points straight at a list inside the view, so one loop can fill all three. The pointers
        // are used only while this function runs.
        ConfettiView::Effects* Effects;
        Engine::Color A, B;
    } sets[] = {{"Regular", &view->_regularEffects, {1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 1.0f, 1}},
                {"Boss", &view->_bossEffects, {1.0f, 0.3f, 0.2f, 1}, {1.0f, 0.9f, 0.3f, 1}},
                {"Bonus", &view->_bonusEffects, {1.0f, 0.85f, 0.1f, 1}, {1.0f, 1.0f, 1.0f, 1}}};
    for (const Set& set : sets) {
        for (int i = 0; i < 3; ++i) {
            Engine::ParticleSystem* burst =
                AddBurst(confetti->GetTransform(), std::string(set.Name) + " confetti " + std::to_string(i + 1), set.A, set.B, 70, 10.0f);
            // For i = 0, 1 and 2 this gives x -6, 0 and 6.
            burst->GetTransform().SetLocalPosition({-6.0f + 6.0f * static_cast<float>(i), 0.0f, 0.0f});
            set.Effects->emplace_back(burst);
        }
    }
    // Hidden until confetti plays.
    confetti->SetActive(false);
}

void BuildFinishTrack(Engine::Transform& parent) {
    GameObject* track = GameObject::Create("FinishTrack", &parent);
    // Placed and shown by the finish-track controller, which lays the segments from the
    // "FinishTrack/Segment" and "FinishTrack/End" templates into the container and sets the
    // collider's length.
    track->SetActive(false);
    auto* collider = track->AddComponent<Engine::BoxCollider>();
    collider->SetTrigger(true);
    collider->SetSize({6.0f, 4.0f, 1.0f});
    GameObject* container = GameObject::Create("Segments", &track->GetTransform());
    // Added while the track is inactive, so its handles are set before it can wake; the chest's
    // view is built in the same order.
    auto* view = track->AddComponent<FinishTrackView>();
    view->_collider = HandleOf(collider);
    view->_segmentsContainer = HandleOf(&container->GetTransform());
}

void BuildEffectsWarmUp(Engine::Transform& parent) {
    // Copies of the run's effects, played once far below the road.
    GameObject* root = GameObject::Create("EffectsInitializer", &parent);
    root->GetTransform().SetLocalPosition({0.0f, -60.0f, 0.0f});
    // The confetti's colours, count and speed repeat the regular set of BuildConfetti, and the
    // fountain's repeat those in BuildChest. A change there has to be made here as well for these
    // to remain copies.
    auto* initializer = root->AddComponent<EffectsInitializer>();
    initializer->_effects.emplace_back(
        AddBurst(root->GetTransform(), "Confetti", {1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 1.0f, 1}, 70, 10.0f));
    initializer->_effects.emplace_back(
        AddBurst(root->GetTransform(), "GemsFountain", {0.3f, 0.9f, 1.0f, 1}, {0.6f, 0.4f, 1.0f, 1}, 60, 8.0f));
    initializer->_effects.emplace_back(AddFirework(root->GetTransform(), "Firework", {1.0f, 0.4f, 0.6f, 1}));
}

} // namespace

// RegisterAssets runs before the builders, which ask Resources for materials by path. The builders
// share nothing but the parent, and each sets its own view's handles.
void LevelContent::Build(Engine::Transform& contextRoot) {
    RegisterAssets();
    BuildLevelRoot(contextRoot);
    BuildMainArena(contextRoot);
    BuildPlaceholdersAndSun(contextRoot);
    BuildChest(contextRoot);
    BuildConfetti(contextRoot);
    GameObject::Create(CityName, &contextRoot)->AddComponent<CityView>();
    BuildFinishTrack(contextRoot);
    BuildEffectsWarmUp(contextRoot);
}

} // namespace Game::Content
