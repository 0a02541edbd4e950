/*
 * Drives one tween that moves three UI rows vertically, each row starting a fixed step after the
 * one before. The fixture places the rows and sets the timings, and the test hands the tween
 * absolute times and compares every row's position. No coroutine or frame is involved, so the
 * results depend on the given time alone.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/TweenGroupAnchoredPositionY.h"

#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using namespace Corvane::Animation;
using namespace TweenTesting;

namespace {

class TweenGroupAnchoredPositionYTest : public TweenTest {
protected:
    TweenGroupAnchoredPositionYTest() {
        std::vector<Engine::RectTransform*> rects;
        for (int i = 0; i < 3; ++i) {
            auto& rect = Engine::RectTransform::Of(*Engine::GameObject::Create("row" + std::to_string(i)));
            rect.SetAnchoredPosition({5.0f * static_cast<float>(i), -50.0f});
            rows.push_back(&rect);
        }
        tween->SetTargets(rows);
        tween->SetTimings(1.0f, 0.5f);
        tween->SetGroupItemDelay(0.25f);
        tween->SetValue(0.0f, 100.0f);
        tween->SetCycles(3); // not used by the rows
    }
    // Each row starts with its own x, 5 times its index, so a tween that wrote x as well would
    // show up here.
    void ExpectRows(const std::vector<float>& ys, float time) {
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(rows[i]->AnchoredPosition().y, ys[i]) << "time " << time << " row " << i;
            EXPECT_FLOAT_EQ(rows[i]->AnchoredPosition().x, 5.0f * static_cast<float>(i));
        }
    }
    std::vector<Engine::RectTransform*> rows;
    TweenGroupAnchoredPositionY* tween = object->AddComponent<TweenGroupAnchoredPositionY>();
};

TEST_F(TweenGroupAnchoredPositionYTest, EachRowRunsOneDurationFromItsOwnStart) {
    EXPECT_FLOAT_EQ(tween->GetDuration(), 2.0f); // 1 + 0.5 + 0.25 x 2
    struct Case {
        float Time;
        std::vector<float> Ys;
    };
    // Row i starts at 0.5 + 0.25 x i and then needs one second for 100 units. At time 1 the rows
    // have run 0.5, 0.25 and 0 seconds, which gives 50, 25 and 0.
    const Case cases[] = {
        {0.25f, {0.0f, 0.0f, 0.0f}},
        {1.0f, {50.0f, 25.0f, 0.0f}},
        {1.5f, {100.0f, 75.0f, 50.0f}},
        {1.75f, {100.0f, 100.0f, 75.0f}},
        {2.0f, {100.0f, 100.0f, 100.0f}},
        {5.0f, {100.0f, 100.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        tween->UpdateTime(c.Time);
        ExpectRows(c.Ys, c.Time);
    }
    tween->GroupDelay = 3.0f; // ignored
    tween->RewindToStart();
    ExpectRows({0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(tween->GetSceneObject(), object);
}

} // namespace
