/*
 * Checks two scene components without a game context: the city tool, whose mesh must match the
 * grid the run's settings compute, and the sun rig, which must keep its own rotation apart from
 * that of its inner light.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/run/scenery/CityComponent.h"
#include "game/run/scenery/SunView.h"
#include "game/shell/settings/gameplay/CitySettings.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(SceneryTools, TheCityToolBuildsATileOfTheRunsGridSize) {
    Engine::Runtime runtime;
    Engine::GameObject* tile = Engine::GameObject::Create("Tile");
    auto* component = tile->AddComponent<CityComponent>();
    component->MeshFilter = Engine::Handle<Engine::MeshFilter>(tile->AddComponent<Engine::MeshFilter>());
    component->HeightRange = {4, 8};
    component->SizeRange = {2, 3};
    component->OffsetRange = {0, 0};
    component->GridSize = 5;
    component->Spacing = 8;
    component->ClipPlane = 120;
    component->Generate();

    // The same grid size, spacing and clip plane as the component, so both must arrive at the same
    // pattern size. The pattern is square and each block adds 24 vertices.
    CitySettings settings;
    settings.GridSize = 5;
    settings.Spacing = 8;
    settings.ClipPlane = 120;
    ASSERT_EQ(component->PatternGridSize(), settings.PatternGridSize());
    const int blocks = settings.PatternGridSize() * settings.PatternGridSize();
    const auto& mesh = tile->GetComponent<Engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices.size(), static_cast<size_t>(blocks * 24));
}

TEST(SceneryTools, TheSunRigWakesUnrotatedAndTurnsOnlyItsInnerLight) {
    Engine::Runtime runtime;
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    // Kept inactive while it is turned and wired, so the view wakes with its inner transform set
    // and with a rotation it has to clear.
    sun->SetActive(false);
    sun->GetTransform().SetRotation(Engine::Rotation::Euler(10, 20, 30));
    Engine::GameObject* light = Engine::GameObject::Create("Light", &sun->GetTransform());
    sun->AddComponent<SunView>()->_innerTransform = Engine::Handle<Engine::Transform>(&light->GetTransform());
    sun->SetActive(true);
    EXPECT_EQ(sun->GetTransform().Rotation(), Engine::IdentityRotation());
    const Engine::Quaternion turn = Engine::Rotation::Euler(50, -30, 0);
    sun->GetComponent<SunView>()->SetLocalRotation(turn);
    EXPECT_NEAR(Engine::Rotation::Angle(light->GetTransform().LocalRotation(), turn), 0.0f, 1e-3f);
    // The turn given to the light must not leak into the rig.
    EXPECT_EQ(sun->GetTransform().Rotation(), Engine::IdentityRotation());
}
