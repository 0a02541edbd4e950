/*
 * Pins the exact results of small helpers: multiplier and timer texts, dates kept as text,
 * tolerant float comparison, name trimming, IK weights, service registration and rectangle maths.
 * Tables of inputs and expected values drive several tests, with the input added to the failure
 * message to tell the rows apart. Tests that replace the process-wide clock or time zone put the
 * system's one back at the end.
 */
#include "engine/app/Runtime.h"
#include "engine/animation/LimbIK.h"
#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/shell/utils/BaseFeatureService.h"
#include "game/shell/utils/CountDownTimer.h"
#include "game/shell/utils/DateTimeUtil.h"
#include "game/shell/utils/FloatCompareExtensions.h"
#include "game/shell/utils/GunIK.h"
#include "game/shell/utils/MultiplierTextUtil.h"
#include "game/shell/utils/RectTransformExtension.h"
#include "platform/publisher/audioads/ZTAudioAds.h"
#include "game/shell/utils/SceneObjectNameExtensions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Game;

TEST(MultiplierTextUtil, CachedAndFormattedOnTheFly) {
    // One decimal is kept even for whole numbers, and a minus sign follows the X. 0.25 is exact in
    // binary and so a true tie, which goes to the even digit; 14.94 and 14.96 lie on either side
    // of 14.95 and so part into 14.9 and 15.0.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "X1.5"},   {2.0f, "X2.0"},    {0.25f, "X0.2"},  // 2.5 rounds to the even 2
        {0.0f, "X0.0"},   {14.94f, "X14.9"}, {14.96f, "X15.0"}, // past the cache
        {20.0f, "X20.0"}, {-0.5f, "X-0.5"},  {-3.0f, "X-3.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(MultiplierTextUtil::ToMultiplierString(value), text) << value;
}

TEST(DateTimeUtil, BinaryTextRoundTripsEveryKind) {
    // A fixed offset of three hours keeps local time different from UTC whatever machine runs the
    // test.
    Engine::WallClock::SetTimeZoneOffset(Engine::TimeSpan::FromHours(3));
    for (auto kind : {Engine::DateTimeKind::Utc, Engine::DateTimeKind::Local, Engine::DateTimeKind::Unspecified}) {
        const Engine::DateTime date(2024, 2, 29, 13, 45, 10, kind);
        const std::string text = DateTimeUtil::ToBinaryString(date);
        const Engine::DateTime back = DateTimeUtil::ToDateTime(text);
        EXPECT_EQ(back.Ticks(), date.Ticks());
        // Checked apart from the ticks, which alone would not show that a date came back as
        // another kind.
        EXPECT_EQ(back.Kind(), kind);
    }
    // A local date's number is negative, so the reader has to accept a leading minus sign.
    EXPECT_EQ(DateTimeUtil::ToBinaryString(Engine::DateTime(2024, 1, 1, Engine::DateTimeKind::Local)).front(), '-');
    Engine::WallClock::UseSystemTimeZone();
}

TEST(DateTimeUtil, UnreadableTextLogsAndGivesNow) {
    // The clock is frozen, so the fallback and the later call to Now() give exactly the same
    // moment.
    Engine::WallClock::SetUtcNow(Engine::DateTime(2030, 5, 6, 7, 8, 9, Engine::DateTimeKind::Utc));
    // Digits followed by a letter are refused as a whole, not read as 12. The last text is the
    // largest signed 64-bit integer: it parses as a number but is no valid date.
    for (const char* text : {"tomorrow", "", "12x", "9223372036854775807"}) {
        Engine::LogCapture log;
        const Engine::DateTime value = DateTimeUtil::ToDateTime(std::string(text));
        EXPECT_EQ(value, Engine::DateTime::Now()) << text;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Cannot convert \"" + std::string(text) + "\" to DateTime.")) << text;
    }
    // No text at all is the zero date.
    EXPECT_EQ(DateTimeUtil::ToDateTime(std::nullopt).Ticks(), 0);
    // Spaces around the number are accepted, and zero ticks fall in year 1.
    EXPECT_EQ(DateTimeUtil::ToDateTime(" 0 ").Year(), 1);
    Engine::WallClock::UseSystemClock();
}

TEST(FloatCompareExtensions, ToleranceTable) {
    EXPECT_TRUE(FloatCompareExtensions::Equal(1.0f, 1.00009f));
    EXPECT_FALSE(FloatCompareExtensions::Equal(1.0f, 1.0002f));
    EXPECT_TRUE(FloatCompareExtensions::GreaterOrEqual(1.0f, 1.00005f));
    // Within the tolerance two values count as equal, so 1.00005 is not greater than 1 although it
    // is larger. For the same reason LessOrEqual(1.00005, 1) holds below.
    EXPECT_FALSE(FloatCompareExtensions::Greater(1.00005f, 1.0f));
    EXPECT_TRUE(FloatCompareExtensions::Greater(1.001f, 1.0f));
    EXPECT_TRUE(FloatCompareExtensions::Less(1.0f, 1.001f));
    EXPECT_TRUE(FloatCompareExtensions::LessOrEqual(1.00005f, 1.0f));
    EXPECT_FALSE(FloatCompareExtensions::LessOrEqual(1.001f, 1.0f));
}

class SceneUtilitiesTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(SceneUtilitiesTest, FixNameCutsBeforeTheFirstUnderscore) {
    // An underscore in first place leaves the whole name as it is, since cutting there would leave
    // nothing; one in last place is simply dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Gem_Blue_2", "Gem"}, {"_Gem_Blue", "_Gem_Blue"}, {"Gem", "Gem"}, {"Gate_", "Gate"}, {"", ""}};
    for (const auto& [name, fixed] : cases) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        SceneObjectNameExtensions::FixName(*object);
        EXPECT_EQ(object->Name(), fixed) << name;
    }
}

TEST_F(SceneUtilitiesTest, CountDownTimerWritesOnlyChangedSeconds) {
    Engine::GameObject* object = Engine::GameObject::Create("timer");
    auto* label = object->AddComponent<Engine::Label>();
    label->SetText("authored");
    auto* timer = object->AddComponent<Utils::CountDownTimer>();
    timer->_timeText = Engine::Handle<Engine::Label>(label);

    timer->SetTime(0);
    timer->SetTime(-5); // counts as 0, which was shown last (the start value)
    EXPECT_EQ(label->Text(), "authored");
    // Hours appear only from 3600 seconds on and do not roll over into days: 90061 = 25 x 3600 + 1
    // x 60 + 1. A negative time shows as zero.
    const std::pair<int, const char*> cases[] = {{59, "00m:59s"}, {3599, "59m:59s"}, {3600, "01h:00m:00s"},
                                                 {90061, "25h:01m:01s"}, {-1, "00m:00s"}};
    for (const auto& [seconds, text] : cases) {
        timer->SetTime(seconds);
        EXPECT_EQ(label->Text(), text) << seconds;
    }
    // A text the timer would never write, so any write by the next call would show. The last row,
    // -1, already counted as 0.
    label->SetText("changed elsewhere");
    timer->SetTime(0); // the same value again: untouched
    EXPECT_EQ(label->Text(), "changed elsewhere");
}

TEST_F(SceneUtilitiesTest, GunIKSetsBothWeightsOfEverySolver) {
    Engine::GameObject* object = Engine::GameObject::Create("character");
    auto* left = object->AddComponent<Engine::LimbIK>();
    auto* right = object->AddComponent<Engine::LimbIK>();
    auto* gun = object->AddComponent<GunIK>();
    gun->_limbIkList = {Engine::Handle<Engine::LimbIK>(left), Engine::Handle<Engine::LimbIK>(right)};
    // UnSnap comes first so that Snap has to raise the weights from 0; weights that merely started
    // at 1 could not pass the second check.
    gun->UnSnap();
    for (auto* ik : {left, right}) {
        EXPECT_EQ(ik->PositionWeight, 0.0f);
        EXPECT_EQ(ik->RotationWeight, 0.0f);
    }
    gun->Snap();
    for (auto* ik : {left, right}) {
        EXPECT_EQ(ik->PositionWeight, 1.0f);
        EXPECT_EQ(ik->RotationWeight, 1.0f);
    }
}

namespace {
// The smallest concrete service: the base constructor puts it on the list. That happens before
// _name is set, so the name can be asked for only once construction is over, as Find does here.
class NamedService : public BaseFeatureService {
public:
    NamedService(const std::shared_ptr<FeatureServicesList>& list, std::string name)
        : BaseFeatureService(list), _name(std::move(name)) {}
    std::string GetFeatureName() const override { return _name; }
    bool IsActive() const override { return true; }

private:
    std::string _name;
};
} // namespace

TEST(BaseFeatureService, RegistersAndIsFoundByFeatureName) {
    auto list = std::make_shared<FeatureServicesList>();
    auto words = std::make_unique<NamedService>(list, "Words");
    auto firstMissions = std::make_unique<NamedService>(list, "Missions");
    {
        // Two services share a name, and Find gives the one registered first. The second leaves
        // the list when this scope ends.
        NamedService secondMissions(list, "Missions");
        ASSERT_EQ(list->size(), 3u);
        EXPECT_EQ(BaseFeatureService::Find(*list, "Missions"), firstMissions.get());
        EXPECT_EQ(BaseFeatureService::Find(*list, "Tournament"), nullptr);
    }
    EXPECT_EQ(list->size(), 2u); // a destroyed service leaves the list
    // Drops the list while two services still exist, so their destructors must cope without it:
    // "Words" on the next line, "Missions" when the test ends.
    list.reset();
    words.reset(); // the list is gone first: nothing to leave
}

TEST(RectTransformExtension, RectInsideRect) {
    // The inner rectangle is the first argument and the outer one the second. Shared edges count
    // as inside, so a rectangle contains itself, while 0.2 past the left or top edge does not
    // pass.
    const Engine::UiRect parent{0, 0, 100, 50};
    EXPECT_TRUE(RectTransformExtension::IsRectContainsRect(parent, parent));
    EXPECT_TRUE(RectTransformExtension::IsRectContainsRect({10, 10, 20, 20}, parent));
    EXPECT_FALSE(RectTransformExtension::IsRectContainsRect({-0.2f, 0, 100, 50}, parent));
    EXPECT_FALSE(RectTransformExtension::IsRectContainsRect({0, 0, 100, 50.2f}, parent));
}

// The audio-ads SDK's device scale divides the position; a scale it cannot mean counts as 1.
TEST(RectTransformExtension, PixelPositionToDPDividesByTheDeviceScale) {
    Engine::Runtime runtime;
    auto ads = std::make_shared<Zentrio::SimulatedAudioAds>();
    Zentrio::ZTAudioAds::Install(ads);
    // 1080 / 2.625 = 411.43 and 1920 / 2.625 = 731.43. Zero, negative and NaN scales leave the
    // position unchanged; NaN has a row of its own because it fails every ordered comparison, so a
    // check like "scale <= 0" would let it through.
    const std::pair<float, Engine::Vector2> cases[] = {
        {2.0f, {540, 960}}, {2.625f, {411.428558f, 731.428589f}}, {1.0f, {1080, 1920}}, {0.0f, {1080, 1920}},
        {-3.0f, {1080, 1920}}, {std::numeric_limits<float>::quiet_NaN(), {1080, 1920}},
    };
    for (const auto& [scale, expected] : cases) {
        // Set after the ads object was installed, so the scale has to be read at each conversion.
        ads->SetDeviceScale(scale);
        const Engine::Vector2 dp = RectTransformExtension::PixelPositionToDP({1080, 1920});
        EXPECT_FLOAT_EQ(dp.x, expected.x) << scale;
        EXPECT_FLOAT_EQ(dp.y, expected.y) << scale;
    }
}

TEST(RectTransformExtension, SquareAtEachAnchor) {
    const Engine::UiRect rect{0, 0, 100, 50};
    // Anchors 0 to 8 run row by row from the top left. A square of 10 leaves 90 across and 40 up,
    // halved to 45 and 20 for the middle, so anchor 5 (row 1, column 2) gives (90, 20). Numbers
    // outside 0 to 8 give (0, 0).
    const std::pair<int, Engine::Vector2> cases[] = {
        {0, {0, 40}},  {1, {45, 40}}, {2, {90, 40}}, {3, {0, 20}}, {4, {45, 20}},
        {5, {90, 20}}, {6, {0, 0}},   {7, {45, 0}},  {8, {90, 0}}, {9, {0, 0}}, {-1, {0, 0}},
    };
    for (const auto& [anchor, position] : cases) {
        EXPECT_EQ(RectTransformExtension::ConvertRectToPosition(rect, anchor, 10), position) << anchor;
    }
}
