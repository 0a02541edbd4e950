/*
 * Builds the monster gallery in-process and inspects its 114 cells, 38 types in three sizes. After
 * a few frames the views must be active, idle and in distinct places. A further ClipFrames frames
 * must then move them all on to the running clip together.
 */
#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/devtools/gallery/MonsterGalleryScene.h"
#include "game/run/monsters/MonsterEvolutionView.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game;

TEST(MonsterGalleryScene, BuildsEveryEvolutionAndCyclesTheirClipsTogether) {
    Engine::Runtime runtime;
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    MonsterGalleryScene& gallery = MonsterGalleryScene::BuildScene();
    runtime.RunFrames(5);
    ASSERT_TRUE(gallery.IsReady());
    ASSERT_EQ(gallery.Cells().size(), 38u * 3u);
    // Holds lower corners, so two cells starting at the same point collapse into one entry and the
    // size falls below the cell count.
    std::set<std::pair<float, float>> places;
    for (const auto& cell : gallery.Cells()) {
        MonsterEvolutionView* view = cell.View.Get();
        ASSERT_NE(view, nullptr) << ToString(cell.Type) << " " << ToString(cell.Size);
        EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(view->ClipAnimations()->CurrentTrigger, AnimationTrigger::Idle);
        places.insert({cell.WorldMin.x, cell.WorldMin.y});
    }
    EXPECT_EQ(places.size(), gallery.Cells().size()) << "two cells share a place";

    // These frames come on top of the first five, which lands the check a little inside the second
    // clip rather than on its boundary.
    runtime.RunFrames(MonsterGalleryScene::ClipFrames);
    EXPECT_EQ(gallery.CurrentClip(), AnimationTrigger::Running);
    for (const auto& cell : gallery.Cells())
        EXPECT_EQ(cell.View->ClipAnimations()->CurrentTrigger, AnimationTrigger::Running) << ToString(cell.Type);
    Engine::Resources::Reset();
}
