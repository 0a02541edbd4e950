/*
 * Drives the UI event system with simulated presses and moves, and checks which objects receive
 * which events and in what order. Probe and DragProbe sit on scene objects and append
 * "object.event" strings through Log to the vector of the running EventTest. A test builds its
 * elements, sends pointer states and compares that vector, clearing it between steps. The button
 * tests count clicks instead, and the last one feeds the engine's input queue rather than the
 * fixture's pointer.
 */
#include "UiTestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/InputSystem.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points at the running test's log, and is null outside a test so that events then are dropped.
std::vector<std::string>* g_log = nullptr;

void Log(const Component& c, const char* e) {
    if (g_log) g_log->push_back(c.GetGameObject().Name() + "." + e);
}

// Logs the press events it gets as "<object>.<event>".
class Probe : public Behaviour<Probe>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Copied while the up event is handled, so a test can tell an up caused by a starting drag
    // from an ordinary release.
    bool WasDragging = false;
    void OnPointerDown(PointerEventData&) override { Log(*this, "down"); }
    void OnPointerUp(PointerEventData& e) override {
        WasDragging = e.Dragging;
        Log(*this, "up");
    }
    void OnPointerClick(PointerEventData&) override { Log(*this, "click"); }
};

// Logs the drag events it gets.
class DragProbe : public Behaviour<DragProbe>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Log(*this, "begin"); }
    void OnDrag(PointerEventData&) override { Log(*this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Log(*this, "end"); }
};

// Connects the probes to a log for the length of one test. The base SetUp runs first; TearDown
// detaches the log before the base one, so events raised during its cleanup are not recorded.
class EventTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        UiTest::TearDown();
    }
    // Press and release come at the same point, so no drag can start and a click is possible.
    void Tap(Vector2 screen) {
        Pointer(true, screen);
        Pointer(false, screen);
    }
    std::vector<std::string> log;
};

TEST_F(EventTest, TopmostTargetTakesThePressAndParentsHandleForChildren) {
    auto& back = ImageElement("Back", canvas->GetTransform(), {0, 0}, {400, 400});
    back.GetGameObject().AddComponent<Probe>();
    auto& front = ImageElement("Front", canvas->GetTransform(), {0, 0}, {100, 100});
    front.GetGameObject().AddComponent<Probe>();
    // A child graphic without handlers: its parent's handler takes the events.
    auto& icon = ImageElement("Icon", front.GetTransform(), {0, 0}, {40, 40});
    (void)icon;

    // The icon lies on top here but has no handler, so the events climb to its parent, Front.
    Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Front.down", "Front.up", "Front.click"}));
    log.clear();
    // At x = 150 the point is outside Front, which reaches 50 from the centre, but inside Back,
    // which reaches 200.
    Tap(Screen({150, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Back.down", "Back.up", "Back.click"}));
}

TEST_F(EventTest, HigherCanvasesBlockLowerOnesAndGroupsCanLetThrough) {
    auto& hud = ImageElement("Hud", canvas->GetTransform(), {0, 0}, {400, 400});
    hud.GetGameObject().AddComponent<Probe>();
    auto* popups = MakeCanvas("Popups", 10);
    auto& panel = ImageElement("Panel", popups->GetTransform(), {0, 0}, {400, 400});
    // A blocker without handlers swallows the tap.
    Tap(Screen({0, 0}));
    EXPECT_TRUE(log.empty());
    // Being over UI depends on a graphic being hit, not on anyone handling the event.
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());

    // Not a raycast target: the pointer goes through.
    panel.RaycastTarget = false;
    Tap(Screen({0, 0}));
    // Down, up and click all reach the HUD.
    EXPECT_EQ(log.size(), 3u);
    log.clear();

    // A group that blocks no raycasts lets the pointer through too.
    panel.RaycastTarget = true;
    // The group sits on the canvas object and governs the panel below it.
    auto* group = popups->GetGameObject().AddComponent<CanvasGroup>();
    group->BlocksRaycasts = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(log.front(), "Hud.down");
    log.clear();

    // An inactive popup takes nothing.
    group->BlocksRaycasts = true;
    // Blocking was switched on again first, so only the inactive state can explain that the tap
    // passes.
    popups->GetGameObject().SetActive(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(log.front(), "Hud.down");
}

// The item handles presses and its parent handles drags, as in a scrolling list. One gesture can
// thus have two receivers, and the threshold decides whether the item keeps its click.
TEST_F(EventTest, DragThresholdSeparatesClicksFromDrags) {
    auto& list = ImageElement("List", canvas->GetTransform(), {0, 0}, {600, 600});
    list.GetGameObject().AddComponent<DragProbe>();
    auto& item = ImageElement("Item", list.GetTransform(), {0, 0}, {200, 100});
    auto* itemProbe = item.GetGameObject().AddComponent<Probe>();
    // Set explicitly, since the 9 and 12 pixel moves below are chosen to lie on either side of it.
    EventSystem::Current().DragThreshold = 10;

    // Moving 9 pixels is still a click.
    Pointer(true, Screen({0, 0}));
    Pointer(true, Screen({0, 0}) + Vector2(9, 0));
    Pointer(false, Screen({0, 0}) + Vector2(9, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Item.down", "Item.up", "Item.click"}));
    log.clear();

    // Beyond the threshold the list takes the drag: the item gets its up at once, no click.
    Pointer(true, Screen({0, 0}));
    Pointer(true, Screen({0, 0}) + Vector2(0, 12));
    // Read before the release, so the item's up must already have come with the 12 pixel move, and
    // with the dragging flag set.
    EXPECT_TRUE(itemProbe->WasDragging);
    Pointer(true, Screen({0, 0}) + Vector2(0, 20));
    Pointer(false, Screen({0, 0}) + Vector2(0, 20));
    // The drag begins before the item loses its press. The real release then ends the drag and
    // sends no second up.
    EXPECT_EQ(log, (std::vector<std::string>{"Item.down", "List.begin", "Item.up", "List.drag", "List.drag", "List.end"}));
}

TEST_F(EventTest, ReleaseElsewhereDoesNotClickAndDestroyedTargetsAreSafe) {
    auto& a = ImageElement("A", canvas->GetTransform(), {-200, 0}, {100, 100});
    a.GetGameObject().AddComponent<Probe>();
    ImageElement("B", canvas->GetTransform(), {200, 0}, {100, 100}).GetGameObject().AddComponent<Probe>();
    Pointer(true, Screen({-200, 0}));
    Pointer(false, Screen({200, 0}));
    // The up goes to the object that was pressed, not the one under the pointer. B gets nothing,
    // and no click follows because press and release hit different objects.
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up"}));
    log.clear();

    Pointer(true, Screen({-200, 0}));
    // The pressed object disappears while the pointer is still down. The release must not reach
    // it, and the reference a is dangling from here on.
    Object::DestroyImmediate(&a.GetGameObject());
    Pointer(false, Screen({-200, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"A.down"}));
}

// Either the button's own flag or a group on an ancestor can disable it. The count stays at 1
// through both blocked taps.
TEST_F(EventTest, ButtonClicksOnlyWhileInteractable) {
    auto& img = ImageElement("Button", canvas->GetTransform(), {0, 0}, {200, 100});
    auto* button = img.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.AddListener([&] { ++clicks; });
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    button->Interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The button is enabled again so that the group alone blocks the last tap.
    button->Interactable = true;
    canvas->GetGameObject().AddComponent<CanvasGroup>()->Interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, EngineInputDrivesTheFrame) {
    auto& img = ImageElement("Button", canvas->GetTransform(), {0, 0}, {200, 100});
    auto* button = img.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.AddListener([&] { ++clicks; });
    // Drops the fixture's simulated pointer, so that the click must come from the engine's input
    // system.
    UiSystem::Current().SetInputSource(nullptr);
    auto& input = InputSystem::Current();
    // Both changes are queued before a frame runs. Exactly one click must result: a press and
    // release this close together may neither cancel out nor count twice.
    input.QueueMouseButton(0, true, Screen({0, 0}));
    input.QueueMouseButton(0, false, Screen({0, 0}));
    runtime->RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

} // namespace
