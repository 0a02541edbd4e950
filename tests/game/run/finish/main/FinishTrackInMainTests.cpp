// The whole game headless: the finish track and the run's time settings as "Main" has them after
// the first level has loaded.
#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/content/main/MainScene.h"
#include "game/run/level/FinishTrackViews.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/settings/gameplay/FinishTrackSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace Game;

namespace {

class FinishTrackInMainTest : public TestSupport::WholeGameTest {
protected:
    FinishTrackInMainTest() : WholeGameTest("critterhold_finish_main") {}
    void SetUp() override { StartGame(); }
};

TEST_F(FinishTrackInMainTest, ARegularLevelLaysTheHiddenTrackBehindItsArenaAndRunsAtNormalTime) {
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    auto model = context->GetInstance<GameModel>();
    auto settings = context->GetInstance<FinishTrackSettings>();
    FinishTrackView& track = *context->GetInstance<FinishTrackView>();

    // Built from the templates: the segments and the end segment, and nothing else.
    Engine::Transform* container = track.SegmentsContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->ChildCount(), settings->TotalSegments + 1);
    EXPECT_NE(container->GetChild(settings->TotalSegments)->GetGameObject().GetComponent<FinishTrackEndSegmentView>(), nullptr);
    EXPECT_EQ(container->GetChild(settings->TotalSegments)->LocalPosition().z, settings->TrackLength());

    // Placed behind the last arena, and hidden: only the turn-based battle's win shows it.
    const ArenaTransformData& arena = model->LastArenaTransformData();
    const Engine::Vector3 expected = arena.Position + arena.Rotation * settings->ArenaOffset;
    const Engine::Vector3 position = track.GetTransform().Position();
    EXPECT_NEAR(position.x, expected.x, 1e-3f);
    EXPECT_NEAR(position.y, expected.y, 1e-3f);
    EXPECT_NEAR(position.z, expected.z, 1e-3f);
    EXPECT_FALSE(track.GetGameObject().ActiveSelf());

    // The load put time and the camera rig in their normal state.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(context->GetInstance<Engine::CameraBrain>()->UpdateMethod, Engine::CameraUpdateMethod::FixedUpdate);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

} // namespace
