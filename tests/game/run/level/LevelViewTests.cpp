/*
 * Checks that the level view gives its road a spline of its own, that the copy is complete, and
 * that the strip's renderer can be switched. The view sits on the level's root and reaches the
 * road child through handles set in the fixture. Most checks compare whole splines, so they depend
 * on the spline's equality operator.
 */
#include "game/run/level/LevelView.h"

#include "engine/app/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

Engine::Spline AuthoredRoad() {
    Engine::Spline spline(Engine::SplineType::Bezier, 12,
                          {Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 10}, {0, 0, 9}, {0, 0, 11}),
                           Engine::SplinePoint({5, 0, 20})});
    // The flag, one point's size and another's colour give the equality checks more to compare
    // than positions, so a copy that loses one of them or mixes up the points is noticed.
    spline.AverageDirections = true;
    spline.Points[1].Size = 2.0f;
    spline.Points[2].Color = Engine::Color(1, 0, 0, 1);
    return spline;
}

class LevelViewTest : public ::testing::Test {
protected:
    LevelViewTest() {
        Engine::GameObject* root = Engine::GameObject::Create("Level");
        Engine::GameObject* road = Engine::GameObject::Create("Road", &root->GetTransform());
        spline = road->AddComponent<Engine::SplineComponent>();
        renderer = road->AddComponent<Engine::MeshRenderer>();
        view = root->AddComponent<LevelView>();
        view->_spline = Engine::Handle<Engine::SplineComponent>(spline);
        view->_splineMesh = Engine::Handle<Engine::MeshRenderer>(renderer);
    }

    // Declared before the pointers and built before the constructor's body runs, so the objects
    // made there have a running engine.
    Engine::Runtime runtime;
    Engine::SplineComponent* spline = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    LevelView* view = nullptr;
};

} // namespace

TEST_F(LevelViewTest, TheRoadTakesACopyThatTheRunMayChangeWithoutTouchingTheLevelData) {
    // Kept untouched as the reference, while data is the object handed to the view and later
    // edited.
    const Engine::Spline authored = AuthoredRoad();
    Engine::Spline data = authored;
    view->SetSpline(data);
    EXPECT_EQ(spline->GetSpline(), authored);
    EXPECT_EQ(view->Spline(), spline);

    // The run lengthens the road past the arena: the level data keeps its end.
    Engine::SplinePoint last = spline->GetPoint(2);
    // The point is a copy, so the road changes only when SetPoint writes it back; its end then
    // moves from z 20 to 120.
    last.Position.z += 100.0f;
    spline->SetPoint(2, last);
    EXPECT_EQ(data, authored);
    // And editing the data afterwards does not move the road.
    data.Points[0].Position.x = 50.0f;
    EXPECT_EQ(spline->GetPoint(0).Position.x, 0.0f);
}

TEST_F(LevelViewTest, DuplicateKeepsTheKindRateFlagsAndEveryPointField) {
    Engine::Spline authored = AuthoredRoad();
    // Changes the kind and the closed flag from what AuthoredRoad gives, so a copy that fell back
    // to fixed values for them would differ.
    authored.Closed = true;
    authored.Type = Engine::SplineType::Linear;
    EXPECT_EQ(LevelView::DuplicateSpline(authored), authored);
    // A spline without points must copy to one without points, not fail or gain a default point.
    const Engine::Spline empty = LevelView::DuplicateSpline(Engine::Spline{});
    EXPECT_TRUE(empty.Points.empty());
}

TEST_F(LevelViewTest, ToggleMeshSwitchesTheRoadStripRenderer) {
    view->ToggleMesh(false);
    EXPECT_FALSE(renderer->IsEnabled());
    view->ToggleMesh(true);
    EXPECT_TRUE(renderer->IsEnabled());
}
