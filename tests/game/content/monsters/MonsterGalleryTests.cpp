/*
 * Builds the whole gallery and checks its layout and the cycling of its clips. Each cell is one
 * monster with its three sizes as children, small first and large last, and the test compares rig
 * bounds between neighbours before it runs frames and collects clip names.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/MonsterGallery.h"
#include "game/content/monsters/MonsterRig.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game;

TEST(MonsterGallery, ShowsEveryMonstersThreeSizesCyclingTheirClips) {
    Engine::Runtime runtime;
    // Long frames get through the clips sooner: the 60 frames below cover 60 x 0.2 = 12 seconds.
    runtime.SetFrameDelta(0.2);
    MonsterGallery gallery = BuildMonsterGallery(nullptr, 6);
    ASSERT_EQ(gallery.Cells.size(), 38u);
    EXPECT_EQ(gallery.Cells.front()->Name(), "Bat");
    for (Engine::GameObject* cell : gallery.Cells) EXPECT_EQ(cell->GetTransform().ChildCount(), 3);
    EXPECT_GT(gallery.Area.Size().x, 20.0f);
    EXPECT_GT(gallery.Area.Size().y, 10.0f);

    // Cells do not overlap: the Large of one stays left of the next cell's Small.
    Engine::Transform& first = gallery.Cells[0]->GetTransform();
    Engine::Transform& second = gallery.Cells[1]->GetTransform();
    auto* large = first.GetChild(2)->GetGameObject().GetComponent<RigRenderer>();
    auto* small = second.GetChild(0)->GetGameObject().GetComponent<RigRenderer>();
    EXPECT_LT(large->WorldBounds().Max().x, small->WorldBounds().Min().x);

    auto* cycler = first.GetChild(1)->GetGameObject().GetComponent<MonsterClipCycler>();
    ASSERT_NE(cycler, nullptr);
    // A set keeps each name once, so its size is the number of different clips however often they
    // repeat.
    std::set<std::string> played;
    for (int i = 0; i < 60; ++i) {
        runtime.RunFrame();
        played.insert(cycler->CurrentClip());
    }
    EXPECT_EQ(played.size(), 6u);
    EXPECT_TRUE(played.count(MonsterClipName(MonsterType::Bat, MonsterSize::Medium, MonsterAnimationType::Die)));
}
