/*
 * Drives a snapping pager with a scripted pointer, or through its own methods, and checks where
 * its pages come to rest. SetUp builds a canvas with a scroll view, three pages and three toggles,
 * and adds listeners that count the pager's four events. A drag, a toggle or a GoTo call picks a
 * target page, and the pager then glides over the following frames until the target becomes the
 * current page. Positions are measured after a Frame() call, which brings the layout up to date.
 * Wrapping is on unless a test turns it off.
 */
#include "framework/components/snap/SnapScrollRect.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using Corvane::Components::SnapScrollRect;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

// A pager of 300x500 pages in a 300x500 scroll view at the centre of a portrait canvas
// (540x960 screen, canvas scale 0.5), three page dots, the pointer driven frame by frame.
class SnapScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<Engine::Runtime>();
        Engine::Screen::SetSize(540, 960);
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        // Read afresh for each input frame, so a test steers the pointer by assigning the member.
        // While the member is empty the frame carries no pointer sample.
        Engine::UiSystem::Current().SetInputSource([this] {
            Engine::UiSystem::InputFrame frame;
            frame.Pointer = pointer;
            return frame;
        });

        auto* scroller = GameObject::Create("Scroller", &canvasObject->GetTransform());
        auto& scrollerRect = RectTransform::Of(*scroller);
        scrollerRect.SetSizeDelta({300, 500});
        scroller->AddComponent<Engine::Image>();
        scroll = scroller->AddComponent<Engine::ScrollRect>();

        auto* viewportObject = GameObject::Create("Viewport", &scroller->GetTransform());
        viewport = &RectTransform::Of(*viewportObject);
        // Stretched to the parent's corners with no extra size, so the viewport takes on the
        // scroller's 300x500.
        viewport->SetAnchors({0, 0}, {1, 1});
        viewport->SetSizeDelta({0, 0});
        content = &RectTransform::Of(*GameObject::Create("Content", &viewportObject->GetTransform()));
        for (int i = 0; i < 3; ++i) {
            auto* page = GameObject::Create("Page" + std::to_string(i), &content->GetTransform());
            pages.push_back(&RectTransform::Of(*page));
            page->AddComponent<Engine::Image>();
            auto* dot = GameObject::Create("Dot" + std::to_string(i), &canvasObject->GetTransform());
            RectTransform::Of(*dot);
            toggles.push_back(dot->AddComponent<Engine::Toggle>());
        }
        scroll->Content = content;
        scroll->Viewport = viewport;

        snap = scroller->AddComponent<SnapScrollRect>();
        snap->SetPages(pages);
        snap->SetToggles(toggles);
        snap->OnPanelSelected.AddListener([this] { ++selected; });
        snap->OnPanelChanging.AddListener([this] { ++changing; });
        snap->OnPanelChanged.AddListener([this] { ++changed; });
        snap->OnPanelSelecting.AddListener([this] { ++selecting; });
    }
    // The runtime is the first member and would otherwise be destroyed last, after the pointer and
    // the lists that the input callback and the scene still refer to.
    void TearDown() override { runtime.reset(); }

    void Frame() {
        // Layout comes first, so that the frame works with current rectangle sizes.
        Engine::Canvas::ForceUpdateCanvases();
        runtime->RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Drags horizontally by dx canvas units over the given frames, then lets go.
    void Drag(float dx, int steps) {
        // The middle of the 540x960 screen, and so over the scroll view.
        const Vector2 start(270, 480);
        pointer = Engine::PointerSample{true, start};
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // Screen pixels are half of canvas units, hence the 0.5. Drag(-80, 4) moves 40 pixels
            // to the left: 260, 250, 240, 230.
            pointer = Engine::PointerSample{true, start + Vector2(dx * 0.5f * static_cast<float>(i) / steps, 0)};
            Frame();
        }
        // Only prepares the release. The pager sees it in the next Frame() that the caller runs.
        pointer = Engine::PointerSample{false, start + Vector2(dx * 0.5f, 0)};
    }
    float Displacement(int page) const {
        // Distance of a page's centre from the viewport's centre, zero when it is snapped. Without
        // spacing page 1 lies at 450, so with the content at -300 the sum is 450 - 300 - 150 = 0.
        return pages[page]->AnchoredPosition().x + content->AnchoredPosition().x - viewport->Size().x * 0.5f;
    }
    std::vector<float> SortedPageXs() const {
        std::vector<float> xs;
        // Sorted because wrapping can move a page past the others, after which index order is no
        // longer order on screen.
        for (auto* page : pages) xs.push_back(page->AnchoredPosition().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    void ExpectToggles(int on) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(i == on, toggles[i]->IsOn()) << "toggle " << i;
            // The toggle of the shown page is switched on and cannot be pressed; the others are
            // off and can.
            EXPECT_EQ(i != on, toggles[i]->Interactable) << "toggle " << i;
        }
    }
    void ResetCounts() { selected = changing = changed = selecting = 0; }

    std::unique_ptr<Engine::Runtime> runtime;
    std::optional<Engine::PointerSample> pointer;
    Engine::ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> pages;
    std::vector<Engine::Toggle*> toggles;
    SnapScrollRect* snap = nullptr;
    int selected = 0, changing = 0, changed = 0, selecting = 0;
};

TEST_F(SnapScrollRectTest, LaysOutThePagesSideBySide) {
    snap->SetInfinitelyScroll(false);
    snap->SetPagesSpacing(0.1f);
    Frame();

    EXPECT_EQ(3, snap->TotalPages());
    // Spacing is a share of the page width: 0.1 * 300 = 30, so pages start 330 apart from a first
    // centre at 150. The content is 3 * 300 + 2 * 30 = 960 wide.
    const float expected[] = {150, 480, 810};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(expected[i], pages[i]->AnchoredPosition().x, 1e-3f);
        EXPECT_NEAR(0.0f, pages[i]->AnchoredPosition().y, 1e-3f);
        EXPECT_EQ(Vector2(300, 500), pages[i]->Size());
    }
    EXPECT_NEAR(960.0f, content->Size().x, 1e-3f);
    EXPECT_NEAR(0.0f, content->AnchoredPosition().x, 1e-3f);
    EXPECT_TRUE(scroll->Horizontal);
    EXPECT_FALSE(scroll->Vertical);
    ExpectToggles(0);
}

TEST_F(SnapScrollRectTest, StartingPanelIsClampedIntoThePages) {
    snap->SetInfinitelyScroll(false);
    snap->SetStartingPanel(7);
    Frame();
    // The getter itself returns the clamped value, the last index, and not the 7 that was set.
    EXPECT_EQ(2, snap->StartingPanel());
    EXPECT_EQ(2, snap->CurrentPanel());
    EXPECT_EQ(2, snap->TargetPanel());
    EXPECT_NEAR(0.0f, Displacement(2), 1e-3f);
    ExpectToggles(2);
}

TEST_F(SnapScrollRectTest, ShortDragSnapsOnToTheNextPageAndBack) {
    snap->SetInfinitelyScroll(false);
    Frame();
    ResetCounts();

    // Far less than half a page: page 0 is then 80 from the centre and page 1 still 220. The drag
    // must turn the page all the same.
    Drag(-80, 4);
    EXPECT_GT(selecting, 0);
    Frame(); // released: with threshold -1 the target is picked at once
    EXPECT_EQ(1, snap->TargetPanel());
    EXPECT_EQ(1, selected);
    ExpectToggles(1);
    Frames(120);
    EXPECT_EQ(1, snap->CurrentPanel());
    EXPECT_EQ(1, changed);
    EXPECT_GT(changing, 0);
    EXPECT_NEAR(0.0f, Displacement(1), 1.0f);

    Drag(60, 3);
    Frame();
    EXPECT_EQ(0, snap->TargetPanel());
    Frames(120);
    EXPECT_EQ(0, snap->CurrentPanel());
    // Counted on from the first drag, since the counters are not reset in between.
    EXPECT_EQ(2, changed);
}

TEST_F(SnapScrollRectTest, ThresholdWaitsForTheScrollViewToSlowDown) {
    snap->SetInfinitelyScroll(false);
    snap->SetThresholdSnappingSpeed(200);
    Frame();
    // Negative stands for no pick yet, as a speed cannot be below zero. The listener takes the
    // speed at the very moment of the pick.
    float speedAtPick = -1;
    snap->OnPanelSelected.AddListener([&] { speedAtPick = glm::length(scroll->Velocity()); });

    // 120 units in two steps leaves the view coasting far above the threshold of 200 units a
    // second.
    Drag(-120, 2);
    Frame();
    EXPECT_EQ(-1, speedAtPick) << "picked while the view still coasted fast";
    Frames(240);
    ASSERT_GE(speedAtPick, 0.0f);
    EXPECT_LE(speedAtPick, 200.0f);
    EXPECT_EQ(snap->TargetPanel(), snap->CurrentPanel());
    EXPECT_NEAR(0.0f, Displacement(snap->CurrentPanel()), 1.0f);
}

TEST_F(SnapScrollRectTest, WrapsAroundEndlesslyWithEvenlySpacedPages) {
    snap->SetPagesSpacing(0.1f);
    snap->SetStartingPanel(2);
    Frame();
    ResetCounts();
    // Page 2 is centred now. Going on forward takes the content one step of 330 further left, past
    // the limit of 300 checked below, while going back across the pages would move it 660 to the
    // right.
    const float before = content->AnchoredPosition().x;

    snap->GoToNextPanel();
    EXPECT_EQ(0, snap->TargetPanel());
    Frames(120);
    EXPECT_EQ(0, snap->CurrentPanel());
    EXPECT_EQ(1, changed);
    // It went on forward to the wrapped first page rather than back across the others.
    EXPECT_LT(content->AnchoredPosition().x, before - 300);
    EXPECT_NEAR(0.0f, Displacement(0), 1.0f);
    const auto xs = SortedPageXs();
    // The page that was moved round must keep the regular distance of 300 + 30 to its neighbour.
    EXPECT_NEAR(330.0f, xs[1] - xs[0], 1e-3f);
    EXPECT_NEAR(330.0f, xs[2] - xs[1], 1e-3f);

    snap->GoToPreviousPanel();
    EXPECT_EQ(2, snap->TargetPanel());
    Frames(120);
    EXPECT_EQ(2, snap->CurrentPanel());
    EXPECT_NEAR(0.0f, Displacement(2), 1.0f);
}

TEST_F(SnapScrollRectTest, WithoutWrappingTheEndsStay) {
    snap->SetInfinitelyScroll(false);
    Frame();
    snap->GoToPreviousPanel();
    EXPECT_EQ(0, snap->TargetPanel());
    snap->GoToPanel(2);
    // Lets the pager arrive at the last page, so that the next request is made at the end.
    Frames(120);
    snap->GoToNextPanel();
    EXPECT_EQ(2, snap->TargetPanel());
}

TEST_F(SnapScrollRectTest, EqualDistancesPickTheLowerPage) {
    snap->SetInfinitelyScroll(false);
    Frame();
    // The centre halfway between pages 0 and 1.
    content->SetAnchoredPosition({-150, 0});
    // With the content at -150 page 0 is at -150 from the centre and page 1 at 150, an exact tie.
    // No frame runs in between, so the nearest page has to be worked out without one.
    snap->GoToNextPanel();
    EXPECT_EQ(0, snap->NearestPanel());
    EXPECT_EQ(1, snap->TargetPanel());
}

TEST_F(SnapScrollRectTest, GlideToTheCurrentPageRaisesNoChange) {
    Frame();
    ResetCounts();
    snap->GoToPanel(0);
    Frames(30);
    // The request counts as a selection even though page 0 is already the current one.
    EXPECT_EQ(1, selected);
    EXPECT_EQ(0, changing);
    EXPECT_EQ(0, changed);
}

TEST_F(SnapScrollRectTest, PageDotTurnsThePagerOnceAndPressingHoldsTheGlide) {
    snap->SetInfinitelyScroll(false);
    Frame();
    ResetCounts();

    toggles[2]->SetIsOn(true);
    EXPECT_EQ(2, snap->TargetPanel());
    // Turning the page also updates the toggles, and that update must not come back as a second
    // selection.
    EXPECT_EQ(1, selected);
    ExpectToggles(2);

    // A press without a drag holds the glide until the release.
    const float held = content->AnchoredPosition().x;
    pointer = Engine::PointerSample{true, {270, 480}};
    Frames(10);
    // Compared exactly: during ten held frames the glide may not advance at all, although its
    // target stays page 2.
    EXPECT_EQ(held, content->AnchoredPosition().x);
    pointer = Engine::PointerSample{false, {270, 480}};
    Frames(120);
    EXPECT_EQ(2, snap->CurrentPanel());
    EXPECT_EQ(1, changed);

    Engine::LogCapture log;
    // An index out of range is refused with a warning and the target stays, unlike the starting
    // panel, which is clamped.
    snap->GoToPanel(5);
    EXPECT_EQ(2, snap->TargetPanel());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no page 5"));
}

TEST_F(SnapScrollRectTest, NoPagesDoNothing) {
    snap->SetPages({});
    // Keeps the scroll view from pulling the content back into bounds, so a change of the 12 could
    // only come from the pager.
    scroll->Movement = Engine::ScrollRect::MovementType::Unrestricted;
    content->SetAnchoredPosition({12, 0});
    Frames(3);
    EXPECT_EQ(0, snap->TotalPages());
    EXPECT_EQ(Vector2(12, 0), content->AnchoredPosition());
    snap->GoToNextPanel();
    // Wrapping is on here, and an index wrapped by a page count of zero would divide by zero.
    EXPECT_EQ(0, snap->TargetPanel());
}

TEST_F(SnapScrollRectTest, StandsStillWhileTimeIsFrozen) {
    Frame();
    snap->GoToPanel(1);
    // Frames now pass with no elapsed time. A speed worked out by dividing by that time would turn
    // positions infinite or NaN, which the isfinite checks would catch.
    Engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(0, snap->CurrentPanel());
    EXPECT_TRUE(std::isfinite(content->AnchoredPosition().x));
    // The glide has to pick up again towards the same target without a second request.
    Engine::Time::SetTimeScale(1);
    Frames(120);
    EXPECT_EQ(1, snap->CurrentPanel());
    for (auto* page : pages) EXPECT_TRUE(std::isfinite(page->AnchoredPosition().x));
}

} // namespace
