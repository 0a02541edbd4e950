/*
 * Puts a spike view of each size into the same pose and checks that its fail type and its data
 * record agree with the size. The runtime is created before the views, and one table drives the
 * cases, so another size takes one more row.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/obstacles/SpikesViews.h"

#include <gtest/gtest.h>

using namespace Game;
using Engine::Vector3;

namespace {

TEST(Spikes, EachSizeFailsAsItselfAndReadsBackAsItsRecord) {
    Engine::Runtime runtime;
    struct Case {
        SpikesBaseView* View;
        SpikesSize Size;
        FailType Fail;
    };
    const Case table[] = {
        {Engine::GameObject::Create("S")->AddComponent<SpikesSmallView>(), SpikesSize::Small, FailType::SpikesSmall},
        {Engine::GameObject::Create("M")->AddComponent<SpikesMediumView>(), SpikesSize::Medium, FailType::SpikesMedium},
        {Engine::GameObject::Create("L")->AddComponent<SpikesLargeView>(), SpikesSize::Large, FailType::SpikesLarge},
    };
    const Engine::Quaternion yaw = Engine::Rotation::Euler(0.0f, 90.0f, 0.0f);
    for (const Case& c : table) {
        c.View->SetTransform(Vector3(1.0f, 0.0f, 30.0f), yaw);
        EXPECT_EQ(c.View->GetFailType(), c.Fail);
        const SpikesData data = c.View->GetData();
        EXPECT_EQ(data.Size, c.Size);
        EXPECT_EQ(data.Position, Vector3(1.0f, 0.0f, 30.0f));
        // The rotation is compared by angle because rounding may shift the components, and a
        // quaternion and its negation describe the same turn.
        EXPECT_LT(Engine::Rotation::Angle(data.Rotation, yaw), 0.01f);
    }
}

} // namespace
