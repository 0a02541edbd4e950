/*
 * Checks the city that is laid out around a moving centre from a fixed set of tiles. The
 * controller works out which grid cells lie within the clip distance of the centre, gives them
 * tiles in order and hides the tiles left over. Make fills in the settings and starts the
 * controller, and Window reads back what is shown. Tests move the centre through Redraw directly
 * or through the model and Update, and send level events to have a new mesh drawn.
 */
#include "engine/app/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/run/scenery/CityController.h"
#include "game/run/scenery/CityViews.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/scenery/SceneryTestContext.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace Game;
using Events::LevelEvents;

namespace {

// The name ties the registered builder to the settings' prefab reference, so both must use the
// same one.
constexpr const char* TileTemplate = "Tests/CityPattern";

class CityControllerTest : public ::testing::Test {
protected:
    CityControllerTest() {
        ObjectTemplates::Register(TileTemplate, [](Engine::GameObject& root) {
            auto* view = root.AddComponent<CityPatternView>();
            view->_meshFilter = Engine::Handle<Engine::MeshFilter>(root.AddComponent<Engine::MeshFilter>());
            view->_meshRenderer = Engine::Handle<Engine::MeshRenderer>(root.AddComponent<Engine::MeshRenderer>());
        });
        settings->PatternPrefab = TemplateRef(TileTemplate);
        settings->HeightRange = {4, 8};
        settings->SizeRange = {2, 3};
        settings->OffsetRange = {-0.5f, 0.5f};
        settings->DepthY = -30;
    }
    // Spacing, clip plane and grid size fix the pattern size: 5, 25 and 11 give 10.
    void Make(float spacing, float clip, int grid) {
        settings->Spacing = spacing;
        settings->ClipPlane = clip;
        settings->GridSize = grid;
        // The settings have to be complete before this, because the controller makes its GridSize
        // x GridSize tiles from them when it is set up.
        view = Engine::GameObject::Create("City")->AddComponent<CityView>();
        controller = std::make_shared<CityController>(*view, model, settings);
        context->Run(controller);
    }
    // The local (x, z) of every shown tile, in tile order, and how many are hidden.
    std::pair<std::vector<std::pair<float, float>>, int> Window() const {
        std::vector<std::pair<float, float>> shown;
        int hidden = 0;
        for (CityPatternView* tile : controller->Patterns()) {
            if (tile->IsShown()) {
                const Engine::Vector3 p = tile->GetTransform().LocalPosition();
                // Checked for every shown tile, so each test that calls Window also verifies the
                // depth.
                EXPECT_EQ(p.y, -30.0f);
                shown.emplace_back(p.x, p.z);
            } else {
                ++hidden;
            }
        }
        return {shown, hidden};
    }

    // Must stay ahead of the other members: members are initialised in order of declaration, and
    // context creates a scene object in its initialiser.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<CitySettings> settings = std::make_shared<CitySettings>();
    SceneryTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<SceneryTest::Context>();
    CityView* view = nullptr;
    std::shared_ptr<CityController> controller;
};

} // namespace

TEST_F(CityControllerTest, TheWindowAroundTheCentreTakesTilesInOrderAndHidesTheRest) {
    Make(5, 25, 11);
    ASSERT_EQ(settings->PatternSize(), 10.0f);
    ASSERT_EQ(controller->Patterns().size(), 121u);
    controller->Redraw(Engine::Vector3(0.0f));
    const auto [shown, hidden] = Window();
    // The edges at -25 and 25 fall into cells -3 and 2 with a size of 10, which makes 6 cells on
    // each axis.
    ASSERT_EQ(shown.size(), 36u); // cells -3 .. 2 on both axes
    EXPECT_EQ(hidden, 121 - 36);
    EXPECT_EQ(shown.front(), std::make_pair(-30.0f, -30.0f));
    EXPECT_EQ(shown[1], std::make_pair(-30.0f, -20.0f)); // z runs fastest
    EXPECT_EQ(shown.back(), std::make_pair(20.0f, 20.0f));

    // Moving on re-lays the same tiles.
    controller->Redraw(Engine::Vector3(100.0f, 0.0f, 0.0f));
    // The left edge is now 100 - 25 = 75, which is cell 7, so the first tile stands at 70.
    EXPECT_EQ(Window().first.front(), std::make_pair(70.0f, -30.0f));
}

TEST_F(CityControllerTest, ACellBoundaryOnTheNegativeSideFallsIntoTheLowerCell) {
    Make(10, 0, 2); // pattern size 10, no clip: one cell
    ASSERT_EQ(settings->PatternSize(), 10.0f);
    // Negative values are cut towards zero and then lowered by one: -10 gives -1 and then -2,
    // while -9.5 gives 0 and then -1. A plain floor would give -1 for both.
    EXPECT_EQ(CityController::Cell(-10.0f, 10.0f), -2);
    EXPECT_EQ(CityController::Cell(-9.5f, 10.0f), -1);
    EXPECT_EQ(CityController::Cell(9.5f, 10.0f), 0);
    controller->Redraw({-10.0f, 0.0f, 0.0f});
    const auto [shown, hidden] = Window();
    EXPECT_EQ(shown, (std::vector<std::pair<float, float>>{{-20.0f, 0.0f}}));
    // The 2 x 2 grid has four tiles and the single cell uses one.
    EXPECT_EQ(hidden, 3);
}

TEST_F(CityControllerTest, AWindowWiderThanTheTilesFillsOnlyTheFirstCells) {
    Make(0.1f, 1, 2); // the rounding leaves a pattern size of 0.1 for a window of 21 x 21 cells
    ASSERT_NEAR(settings->PatternSize(), 0.1f, 1e-6f);
    controller->Redraw(Engine::Vector3(0.0f));
    const auto [shown, hidden] = Window();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(hidden, 0);
    const float x = shown[0].first;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The four tiles run out within the first column, so they share one x and differ only in
        // z. Cells after that stay empty.
        EXPECT_EQ(shown[i].first, x);
        EXPECT_NEAR(shown[i].second - shown[0].second, 0.1f * static_cast<float>(i), 1e-5f);
    }
}

TEST_F(CityControllerTest, TheCentreIsTheHeroUnlessABossFlightPlacedTheBossAfterAWin) {
    Make(5, 25, 11);
    model->HeroPosition = {200, 0, 0};
    model->BossPosition = {-200, 0, 0};
    struct Case {
        LevelState State;
        bool BossFlew;
        float FirstX;
    };
    // The boss is the centre only when the flight has happened and the state is BattleWin or
    // Completed. From the hero at 200 the edge is 175, cell 17, so 170; from the boss at -200 it
    // is -225, cell -23, so -230.
    for (const Case& c : {Case{LevelState::Gameplay, false, 170}, Case{LevelState::Gameplay, true, 170},
                          Case{LevelState::BattleWin, false, 170}, Case{LevelState::Completed, false, 170},
                          Case{LevelState::BattleWin, true, -230}, Case{LevelState::Completed, true, -230}}) {
        SCOPED_TRACE(ToString(c.State) + (c.BossFlew ? " after a boss flight" : ""));
        model->LevelState = c.State;
        model->HasBossFlown = c.BossFlew;
        controller->Update(0.016f);
        EXPECT_EQ(Window().first.front().first, c.FirstX);
    }
    // Clearing the level forgets the flight.
    model->Clear();
    EXPECT_FALSE(model->HasBossFlown);
}

TEST_F(CityControllerTest, EveryLoadAndRestartDrawsANewCityAndFreesTheOldOne) {
    Make(5, 25, 11);
    // Weak pointers let the test see a mesh die without keeping it alive. The list starts with the
    // mesh that Make produced.
    std::vector<std::weak_ptr<Engine::Mesh>> seen{controller->CurrentMesh()};
    auto liveMeshes = [&] {
        int live = 0;
        for (const auto& mesh : seen) live += mesh.expired() ? 0 : 1;
        return live;
    };
    for (int load = 0; load < 30; ++load) {
        // Boss levels come every third load and the events alternate, so six loads cover both
        // level types with both events. The type is set before the event because the new mesh
        // depends on it.
        model->LevelType = load % 3 == 0 ? LevelType::Boss : LevelType::Regular;
        context->DispatchEvent(load % 2 == 0 ? LevelEvents::Loaded : LevelEvents::Restart);
        runtime.RunFrame();
        const std::shared_ptr<Engine::Mesh>& mesh = controller->CurrentMesh();
        // If the old mesh is already gone, lock gives null, and this then checks that there is a
        // current mesh at all.
        ASSERT_NE(mesh, seen.back().lock());
        seen.push_back(mesh);
        EXPECT_EQ(liveMeshes(), 1) << "load " << load;
        // Every tile draws the one mesh; boss levels have pyramids (16 vertices a block).
        for (CityPatternView* tile : controller->Patterns())
            ASSERT_EQ(tile->GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh);
        const size_t blocks = static_cast<size_t>(settings->PatternGridSize() * settings->PatternGridSize());
        EXPECT_EQ(mesh->Vertices.size(), blocks * (model->IsBossLevel() ? 16u : 24u));
    }
}

TEST_F(CityControllerTest, TheFrameRedrawAllocatesNothingAfterItsFirstFrame) {
    Make(5, 25, 11);
    model->HeroPosition = {0, 0, 0};
    // The first update runs before counting starts, so whatever it allocates for later reuse is
    // not counted.
    controller->Update(0.016f);
    Support::AllocationScope scope;
    for (int frame = 0; frame < 600; ++frame) {
        // Moving 2 units a frame along z crosses a 10-unit cell every five frames, so the count
        // covers frames that lay the tiles out anew and not just a still window.
        model->HeroPosition = {0.3f * static_cast<float>(frame), 0, 2.0f * static_cast<float>(frame)};
        controller->Update(0.016f);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}
