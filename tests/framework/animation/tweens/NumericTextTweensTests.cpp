/*
 * Checks counters that write an eased number into a label as whole digits. Fractions round up,
 * results stay between the two end values, and the label is touched only when the number changes.
 * Tests mostly set the time directly and read the label; the 64-bit cases also ask for the printed
 * value of a given progress.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/NumericTextTweens.h"

#include "engine/ui/Label.h"

#include <cstdint>
#include <limits>
#include <string>

using namespace Corvane::Animation;
using namespace TweenTesting;
using Corvane::Animation::DataTypes::EasingType;

namespace {

class NumericTextTweensTest : public TweenTest {
protected:
    // Counters made in one test share the label, so the text read is that of the counter updated
    // last.
    template <class T>
    T* Counter() {
        T* tween = object->AddComponent<T>();
        tween->SetTarget(label);
        tween->SetTimings(1.0f, 0.0f);
        return tween;
    }
    Engine::Label* label = Engine::GameObject::Create("gems")->AddComponent<Engine::Label>();
};

TEST_F(NumericTextTweensTest, IntCountsRoundUp) {
    auto* counter = Counter<TweenNumericTextInt>();
    counter->SetValue(0, 10);
    struct Case {
        float Time;
        const char* Text;
    };
    // 0.01 gives 0.1, which prints as 1, and 0.91 gives 9.1, which prints as 10: the final number
    // shows before the time is up.
    const Case cases[] = {{0.0f, "0"}, {0.01f, "1"}, {0.5f, "5"}, {0.9f, "9"}, {0.91f, "10"}, {1.0f, "10"}};
    for (const Case& c : cases) {
        counter->UpdateTime(c.Time);
        EXPECT_EQ(label->Text(), c.Text) << c.Time;
    }
}

TEST_F(NumericTextTweensTest, TheTextIsOnlyRebuiltWhenTheNumberChanges) {
    auto* counter = Counter<TweenNumericTextInt>();
    counter->SetValue(0, 10);
    counter->UpdateTime(0.41f);
    label->SetText("changed elsewhere");
    // 4.1 and 4.5 both round up to 5, so the foreign text survives. The counter compares numbers,
    // not the label's content.
    counter->UpdateTime(0.45f); // still 5
    EXPECT_EQ(label->Text(), "changed elsewhere");
    counter->UpdateTime(0.55f);
    EXPECT_EQ(label->Text(), "6");
}

TEST_F(NumericTextTweensTest, OvershootingEasingsNeverPrintPastTheEnds) {
    auto* counter = Counter<TweenNumericTextInt>();
    counter->SetEasing(EasingType::BackOut);
    counter->SetValue(100, 200);
    // Unclamped this would be 100 + 137.5 = 237.5, and the dip below would be 100 - 37.5 = 62.5.
    counter->UpdateTime(0.5f); // BackOut(0.5) = 1.375
    EXPECT_EQ(label->Text(), "200");

    auto* dipping = Counter<TweenNumericTextLong>();
    dipping->SetEasing(EasingType::BackIn);
    dipping->SetValue(100, 200);
    dipping->UpdateTime(0.5f); // BackIn(0.5) = -0.375
    EXPECT_EQ(label->Text(), "100");
}

TEST_F(NumericTextTweensTest, CountsDownward) {
    auto* counter = Counter<TweenNumericTextInt>();
    counter->SetValue(10, 0);
    counter->UpdateTime(0.25f);
    EXPECT_EQ(label->Text(), "8"); // ceiling(7.5)
    auto* longCounter = Counter<TweenNumericTextLong>();
    longCounter->SetValue(10, 0);
    longCounter->UpdateTime(0.25f);
    EXPECT_EQ(label->Text(), "8");
}

TEST_F(NumericTextTweensTest, LongAmountsBeyondSinglePrecisionPrintExactly) {
    auto* counter = Counter<TweenNumericTextLong>();
    // Near 2^40 neighbouring floats are 131072 apart, so blending in single precision would lose
    // the whole range of 10.
    const int64_t start = (int64_t{1} << 40) + 1;
    counter->SetValue(start, start + 10);
    struct Case {
        float Time;
        int64_t Value;
    };
    const Case cases[] = {{0.0f, start}, {0.01f, start + 1}, {0.5f, start + 5}, {0.91f, start + 10}, {1.0f, start + 10}};
    for (const Case& c : cases) {
        counter->UpdateTime(c.Time);
        EXPECT_EQ(label->Text(), std::to_string(c.Value)) << c.Time;
    }
    auto* balance = Counter<TweenNumericTextLong>();
    balance->SetValue(0, 100'000'001);
    balance->RewindToEnd();
    EXPECT_EQ(label->Text(), "100000001");
    // Half of 100,000,001 is 50,000,000.5, rounded up.
    EXPECT_EQ(balance->GetPrintedValue(0.5f), 50'000'001);
}

TEST_F(NumericTextTweensTest, LongExtremesStayBetweenTheEnds) {
    auto* counter = Counter<TweenNumericTextLong>();
    const int64_t low = std::numeric_limits<int64_t>::min();
    const int64_t high = std::numeric_limits<int64_t>::max();
    // The distance between these ends does not fit in int64_t, so a plain end - start would
    // overflow.
    counter->SetValue(low, high);
    EXPECT_EQ(counter->GetPrintedValue(0.0f), low);
    EXPECT_EQ(counter->GetPrintedValue(1.0f), high);
    const int64_t half = counter->GetPrintedValue(0.5f);
    EXPECT_GT(half, low);
    EXPECT_LT(half, high);
    counter->SetValue(high, low);
    EXPECT_EQ(counter->GetPrintedValue(1.0f), low);
    // NaN progress yields the start value, which is high after the swap.
    EXPECT_EQ(counter->GetPrintedValue(std::numeric_limits<float>::quiet_NaN()), high);
}

} // namespace
