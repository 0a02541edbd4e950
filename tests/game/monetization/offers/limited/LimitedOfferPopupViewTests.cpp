/*
 * Checks the popup's view alone, with no popup controller driving it: values are pushed in through
 * its setters and read back from the labels and images, and button clicks are counted on the
 * signals it raises.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/game/monetization/offers/limited/LimitedOfferTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace LimitedOfferTests;

namespace {

class LimitedOfferPopupViewTest : public OfferFixture {
protected:
    // The tests reach through this pointer, so the content has to be built before a test body
    // runs.
    LimitedOfferPopupViewTest() { view = &LimitedOfferContent::Build(canvas->GetTransform()); }
    std::string Timer() const { return view->_countDownTimer.Get()->_timeText.Get()->Text(); }
};

TEST_F(LimitedOfferPopupViewTest, TheCountdownShowsMinutesBelowAnHourAndHoursFromAnHourOn) {
    // At 3600 the form gains an hours part. Hours do not roll over into days: 90061 is 25 * 3600 +
    // 60 + 1, so it reads 25 hours. A negative time shows as zero.
    const std::pair<int, const char*> cases[] = {
        {59, "00m:59s"}, {61, "01m:01s"}, {3599, "59m:59s"}, {3600, "01h:00m:00s"}, {90061, "25h:01m:01s"}, {-5, "00m:00s"},
    };
    for (const auto& [seconds, text] : cases) {
        view->SetTimer(seconds);
        EXPECT_EQ(Timer(), text) << seconds;
    }
}

TEST_F(LimitedOfferPopupViewTest, APriceReplacesTheButtonTextUnlessEmptyAndExtraHatsLandOnTheLastImage) {
    TextButton* buy = view->_ctaButton.Get();
    const std::string authored = buy->_textField.Get()->Text();
    view->SetPrice("");
    EXPECT_EQ(buy->_textField.Get()->Text(), authored);
    view->SetPrice("4.99 EUR");
    EXPECT_EQ(buy->_textField.Get()->Text(), "4.99 EUR");
    ASSERT_EQ(view->_hatsImages.size(), static_cast<size_t>(LimitedOfferContent::HatImages));
    auto sprite = LimitedOfferContent::Sprites::Paint(LimitedOfferContent::Sprites::Clock);
    // The index is held within the images there are: 7 ends on the last one and -1 on the first.
    view->SetHatSprite(sprite, 7);
    EXPECT_EQ(view->_hatsImages.back().Get()->GetSprite(), sprite);
    view->SetHatSprite(sprite, -1);
    EXPECT_EQ(view->_hatsImages.front().Get()->GetSprite(), sprite);
}

TEST_F(LimitedOfferPopupViewTest, TheButtonsRaiseTheViewsSignals) {
    int cta = 0, close = 0;
    view->CtaPressed.AddListener(Corvane::Signals::Callback<>([&cta] { ++cta; }));
    view->ClosePressed.AddListener(Corvane::Signals::Callback<>([&close] { ++close; }));
    view->GetGameObject().SetActive(true);
    view->_ctaButton.Get()->Clicked().Invoke();
    view->_closeButton.Get()->Clicked().Invoke();
    view->_closeButton.Get()->Clicked().Invoke();
    EXPECT_EQ(cta, 1);
    // Each click gives one signal, with no guard against repeats here; ignoring a second buy press
    // is left to the popup controller.
    EXPECT_EQ(close, 2);
}

} // namespace
