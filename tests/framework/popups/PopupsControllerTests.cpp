/*
 * Runs the popup manager in a real context, with four popups and a listener, and checks the queue,
 * the popup states and the exact order of hooks and events. Popup hooks and the listener write to
 * one shared journal; a test notes its size as a mark and compares the lines added after it.
 * Showing and plain hiding take effect within the call, while hide animations and the manager's
 * own queue walk need frames from the runtime. The fixture must run one frame before the manager
 * can be fetched, since that is when the bindings are installed.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "framework/popups/PopupsController.h"
#include "framework/popups/PopupsControllerData.h"
#include "tests/framework/popups/PopupsTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace PopupsTest;
using Strings = std::vector<std::string>;

namespace {

// Lines of the journal from `from` on.
Strings Since(size_t from) { return Strings(Journal().begin() + static_cast<long>(from), Journal().end()); }

// A context built by the framework core, as the game's composition root builds it: the registry,
// the manager under IPopupsManager, one view per popup under the context object, the popup
// controllers created on request and registered by name, and a listener of the popup events.
class PopupsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is a static shared by the whole process, so lines from an earlier test would
        // otherwise remain.
        Journal().clear();
        Engine::GameObject* root = Engine::GameObject::Create("Main");
        for (const char* name : {"ViewA", "ViewB", "ViewC", "ViewR"}) {
            Engine::GameObject::Create(name, &root->GetTransform());
        }
        auto& children = root->GetTransform();
        // Each view component must be in place before the context initialises, because the
        // bindings look the views up in the hierarchy.
        viewA = children.Find("ViewA")->GetGameObject().AddComponent<ViewA>();
        viewB = children.Find("ViewB")->GetGameObject().AddComponent<ViewB>();
        viewC = children.Find("ViewC")->GetGameObject().AddComponent<ViewC>();
        viewR = children.Find("ViewR")->GetGameObject().AddComponent<ViewR>();
        context = root->AddComponent<TestContext>();
        // Assigned after the component was added, which is early enough because the context calls
        // it during the first frame.
        context->Install = [](TestContext& c) {
            c.Bind<PopupsControllerData>();
            c.Bind<IPopupsManager, PopupsController>();
            c.BindController<PopupsListener>();
            c.BindFromHierarchy<ViewA>();
            c.BindFromHierarchy<ViewB>();
            c.BindFromHierarchy<ViewC>();
            c.BindFromHierarchy<ViewR>();
            // Fetched while installation is still going on, so the registry has to be bound above
            // this line.
            auto data = c.GetInstance<PopupsControllerData>();
            c.BindController<PopupA>().NonLazy();
            data->RegisterPopup<PopupA>("A");
            c.BindController<PopupB>().NonLazy();
            data->RegisterPopup<PopupB>("B");
            c.BindController<PopupC>().NonLazy();
            data->RegisterPopup<PopupC>("C");
            c.BindController<RewardPopup>().NonLazy();
            data->RegisterPopup<RewardPopup>("Reward");
        };
        runtime.RunFrame(); // the context initialises
        // Tests need the concrete class for Queue, Children and Clear. A failed cast gives null,
        // and the assertion then ends SetUp and skips the test body.
        manager = std::dynamic_pointer_cast<PopupsController>(context->GetInstance<IPopupsManager>());
        ASSERT_TRUE(manager);
        a = Popup<TestPopup>("A");
        b = Popup<TestPopup>("B");
        c = Popup<TestPopup>("C");
        reward = Popup<RewardPopup>("Reward");
    }

    // Gives null when the controller found under the name is not a T, so a wrong type shows up as
    // an empty pointer.
    template <class T>
    std::shared_ptr<T> Popup(const std::string& name) {
        return std::dynamic_pointer_cast<T>(manager->GetPopup(name));
    }

    Engine::Runtime runtime;
    Engine::LogCapture log;
    TestContext* context = nullptr;
    ViewA* viewA = nullptr;
    ViewB* viewB = nullptr;
    ViewC* viewC = nullptr;
    ViewR* viewR = nullptr;
    // Declared after the runtime, so these shared references are released before it is destroyed.
    std::shared_ptr<PopupsController> manager;
    std::shared_ptr<TestPopup> a, b, c;
    std::shared_ptr<RewardPopup> reward;
};

} // namespace

TEST_F(PopupsControllerTest, CreatesOnePopupControllerPerNameInRegistrationOrder) {
    ASSERT_TRUE(a && b && c && reward);
    const auto& children = manager->Children();
    ASSERT_EQ(children.size(), 4u);
    // The order follows the RegisterPopup calls in SetUp, not the order in which popups are shown.
    EXPECT_EQ(children[0], a);
    EXPECT_EQ(children[1], b);
    EXPECT_EQ(children[2], c);
    EXPECT_EQ(children[3], reward);
    for (const auto& child : children) EXPECT_TRUE(child->IsInitialized());
    EXPECT_EQ(a->Type(), "A");
    EXPECT_EQ(reward->Type(), "Reward");
    EXPECT_EQ(a->State(), PopupState::Unknown);
    EXPECT_TRUE(manager->IsEmpty());
    ASSERT_NE(manager->Parent(), nullptr); // under the root
    // The manager's parent has no parent itself, so the manager sits directly below the top of the
    // controller tree.
    EXPECT_EQ(manager->Parent()->Parent(), nullptr);
}

TEST_F(PopupsControllerTest, ShowsOnePopupAtATimeInRequestOrder) {
    manager->ShowPopup("A");
    manager->ShowPopup("B");
    EXPECT_EQ(a->State(), PopupState::Active);
    // B waits because A holds the head of the queue.
    EXPECT_EQ(b->State(), PopupState::Requested);
    EXPECT_EQ(Journal(), (Strings{"A shown", "Show:A"})); // the popup's own hook runs before the event
    EXPECT_FALSE(manager->IsEmpty());

    runtime.RunFrames(3); // the per-frame walk leaves a shown head alone
    EXPECT_EQ(Journal().size(), 2u);

    size_t mark = Journal().size();
    a->HidePopup();
    // The whole handover happens inside HidePopup, without a frame: the Hide event, A's own hook,
    // the Hidden event, and then the next popup in the queue.
    EXPECT_EQ(Since(mark), (Strings{"Hide:A", "A hidden", "Hidden:A", "B shown", "Show:B"}));
    EXPECT_EQ(a->State(), PopupState::Closed);
    EXPECT_FALSE(viewA->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->IsPopupShown());
    EXPECT_FALSE(manager->IsEmpty());

    b->HidePopup();
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(PopupsControllerTest, DuplicateRequestsAreRefusedAndChangeNothing) {
    // The first request carries 5 and the refused one below carries 9, so the data check at the
    // end shows which of them was kept.
    manager->ShowPopup("Reward", Engine::AnyRef::Box(RewardData{5}));
    manager->ShowPopup("B");
    // Taken after both valid requests, so a single extra hook or event from the refused ones would
    // show.
    size_t mark = Journal().size();
    manager->ShowPopup("Reward", Engine::AnyRef::Box(RewardData{9})); // on screen
    manager->ShowPopupAdditive("B");                                 // waiting
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "<color=yellow>[PopupsController] Trying to show \"Reward\" popup twice.</color>"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "<color=yellow>[PopupsController] Trying to show \"B\" popup twice.</color>"));
    ASSERT_EQ(manager->Queue().size(), 2u);
    EXPECT_EQ(manager->Queue()[0], reward);
    EXPECT_EQ(b->State(), PopupState::Requested);
    EXPECT_EQ(reward->Data()->Gems, 5); // the first request's data
    EXPECT_EQ(reward->ShownGems, (std::vector<int>{5}));
}

TEST_F(PopupsControllerTest, UnregisteredNamesAreRefused) {
    manager->ShowPopup("Nope");
    EXPECT_TRUE(manager->IsEmpty());
    manager->ShowPopup("A");
    manager->ShowPopupAdditive("a"); // names compare exactly
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "<color=red>[PopupsController] Popup with type \"Nope\" is not registered</color>"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Popup with type \"a\" is not registered"));
    EXPECT_EQ(manager->Queue().size(), 1u);
    // Hiding A empties the queue, so the refused names left no entry behind.
    a->HidePopup();
    EXPECT_TRUE(manager->IsEmpty());
}

TEST_F(PopupsControllerTest, AdditivePopupShowsAtOnceOverTheShownOne) {
    manager->ShowPopup("A");
    manager->ShowPopup("C");
    // An additive request goes to the front, ahead of C although C asked earlier. The queue is
    // then B, A, C.
    manager->ShowPopupAdditive("B");
    EXPECT_TRUE(b->IsPopupShown());
    EXPECT_TRUE(a->IsPopupShown()); // still on screen, second in the queue
    EXPECT_EQ(c->State(), PopupState::Requested);
    ASSERT_EQ(manager->Queue().size(), 3u);
    EXPECT_EQ(manager->Queue()[0], b);
    EXPECT_EQ(manager->Queue()[1], a);

    // A becomes the head again and is already active, so the walk stops there and C keeps waiting.
    b->HidePopup();
    EXPECT_TRUE(a->IsPopupShown());
    EXPECT_EQ(a->ShownCount, 1); // not shown again: it simply is on screen still
    EXPECT_EQ(c->State(), PopupState::Requested);

    a->HidePopup();
    EXPECT_TRUE(c->IsPopupShown());
}

TEST_F(PopupsControllerTest, TypedPopupTakesItsDataAndRejectsAnyOther) {
    struct Case {
        const char* what;
        Engine::AnyRef data;
    };
    // RewardPopup needs a RewardData. A null reference and a boxed int are the two ways to miss
    // it.
    for (const Case& bad : {Case{"no data", nullptr}, Case{"another type", Engine::AnyRef::Box(5)}}) {
        SCOPED_TRACE(bad.what);
        // Without this, the error logged for the first case would satisfy the check in the second.
        log.Clear();
        size_t mark = Journal().size();
        manager->ShowPopup("Reward", bad.data);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                 "<color=red>[RewardPopup] Popup requires argument of type RewardData.</color>"));
        EXPECT_EQ(reward->State(), PopupState::Unknown);
        EXPECT_TRUE(manager->IsEmpty()); // neither queued nor marked
        EXPECT_TRUE(Since(mark).empty()); // no Show event
    }

    // A rejected request while another popup is on screen takes no place either: the next valid
    // request for the name is taken, not refused as a duplicate.
    manager->ShowPopup("A");
    // Refused for lack of data while A is shown, so A stays alone in the queue.
    manager->ShowPopup("Reward");
    EXPECT_EQ(manager->Queue().size(), 1u);
    manager->ShowPopup("Reward", Engine::AnyRef::Box(RewardData{7}));
    EXPECT_EQ(reward->State(), PopupState::Requested);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "\"Reward\" popup twice"));
    a->HidePopup();
    // Just the request that carried 7 was shown; the three rejected ones never reached the hook.
    EXPECT_EQ(reward->ShownGems, (std::vector<int>{7}));
    EXPECT_EQ(Journal().back(), "Show:Reward");
}

TEST_F(PopupsControllerTest, TypedPopupSharesOwnedDataAndCopiesBorrowedData) {
    auto shared = std::make_shared<RewardData>(RewardData{3});
    manager->ShowPopup("Reward", shared);
    // Equal addresses prove that the popup shares the caller's object instead of copying it.
    EXPECT_EQ(reward->Data(), shared.get());
    // The popup has to leave the queue first, or the next request would be refused as a duplicate.
    reward->HidePopup();

    RewardData borrowed{4};
    manager->ShowPopup("Reward", Engine::AnyRef::Unowned(borrowed));
    // Changed after the request. The popup still reads 4, so the copy was made when the request
    // was accepted.
    borrowed.Gems = 40;
    EXPECT_NE(reward->Data(), &borrowed);
    EXPECT_EQ(reward->Data()->Gems, 4);
}

TEST_F(PopupsControllerTest, AnimatedHideShowsTheNextPopupInTheStepOfHidden) {
    manager->ShowPopup("A");
    manager->ShowPopup("B");
    size_t mark = Journal().size();
    // The animation waits for two frames, so it ends in the second RunFrame below.
    a->HidePopup(viewA->HideAnimation(2));
    EXPECT_EQ(Since(mark), (Strings{"Hide:A"})); // at the call
    EXPECT_TRUE(a->IsPopupShown());              // on screen while it animates
    // A popup that is animating out still holds its place in the queue, so a new request for it
    // counts as a duplicate.
    manager->ShowPopup("A");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Trying to show \"A\" popup twice."));

    runtime.RunFrame();
    EXPECT_EQ(Since(mark), (Strings{"Hide:A"}));
    EXPECT_EQ(b->State(), PopupState::Requested);

    runtime.RunFrame();
    // From the end of the animation to B's Show event everything falls within one frame, so no
    // frame passes with neither popup on screen.
    EXPECT_EQ(Since(mark), (Strings{"Hide:A", "ViewA animation done", "A hidden", "Hidden:A", "B shown", "Show:B"}));
    EXPECT_EQ(a->State(), PopupState::Closed);
    EXPECT_FALSE(viewA->GetGameObject().ActiveSelf());

    runtime.RunFrames(2); // the stopped hide routine does not come back
    EXPECT_EQ(Journal().back(), "Show:B");
}

TEST_F(PopupsControllerTest, FailingHideAnimationStillClosesThePopup) {
    manager->ShowPopup("A");
    manager->ShowPopup("B");
    // The routine waits one frame and then throws. The error is logged under the popup's class
    // name, and hiding carries on as after a normal end, so B gets its turn.
    a->HidePopup(viewA->FailingAnimation());
    runtime.RunFrame();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "<color=red>[PopupA] Hide animation failed: broken tween</color>"));
    EXPECT_EQ(a->State(), PopupState::Closed);
    EXPECT_TRUE(b->IsPopupShown());
}

TEST_F(PopupsControllerTest, HidingAWaitingPopupClosesItButKeepsItQueued) {
    manager->ShowPopup("A");
    manager->ShowPopup("B");
    size_t mark = Journal().size();
    b->HidePopup();
    // A waiting popup sends the same events and runs the same hook as a shown one, though it never
    // appeared.
    EXPECT_EQ(Since(mark), (Strings{"Hide:B", "B hidden", "Hidden:B"}));
    EXPECT_EQ(b->State(), PopupState::Closed);
    EXPECT_FALSE(viewB->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->Queue().size(), 2u);
    // B is closed but still has its queue entry, and that entry is enough for the request to be
    // refused.
    manager->ShowPopup("B");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Trying to show \"B\" popup twice."));

    a->HidePopup(); // the walk drops the closed B
    EXPECT_TRUE(manager->IsEmpty());
    // B was dropped without its show hook ever running.
    EXPECT_EQ(b->ShownCount, 0);
}

TEST_F(PopupsControllerTest, HidingAClosedPopupDoesNothing) {
    manager->ShowPopup("A");
    a->HidePopup();
    size_t mark = Journal().size();
    a->HidePopup();
    // An empty journal after two frames also means that this animation never ran to its end, since
    // its last step writes a line.
    a->HidePopup(viewA->HideAnimation(1));
    runtime.RunFrames(2);
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(a->State(), PopupState::Closed);
}

TEST_F(PopupsControllerTest, ClearDuringAnAnimationHidesEverythingWithoutEvents) {
    manager->ShowPopup("A");
    manager->ShowPopup("B");
    // B is waiting and its view would be off anyway. Switching it on by hand makes the check below
    // prove that Clear hides waiting popups too.
    viewB->GetGameObject().SetActive(true);
    // Needs three frames and gets one before Clear, so it is cut off midway.
    a->HidePopup(viewA->HideAnimation(3));
    runtime.RunFrame();
    size_t mark = Journal().size();
    manager->Clear();
    // The hooks run in queue order, and neither the animation's own line nor a Hide or Hidden
    // event appears.
    EXPECT_EQ(Since(mark), (Strings{"A hidden", "B hidden"})); // no signals, no events
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_TRUE(manager->Queue().empty());
    EXPECT_EQ(a->State(), PopupState::Closed);
    EXPECT_EQ(b->State(), PopupState::Closed);
    EXPECT_FALSE(viewA->GetGameObject().ActiveSelf());
    EXPECT_FALSE(viewB->GetGameObject().ActiveSelf());

    // Two frames of the animation were left, so four are enough for it to show itself if it were
    // still running.
    runtime.RunFrames(4); // the cut-off animation never reports Hidden
    EXPECT_EQ(Since(mark), (Strings{"A hidden", "B hidden"}));
    // A can be requested again at once, so Clear left no trace of the earlier request.
    manager->ShowPopup("A");
    EXPECT_TRUE(a->IsPopupShown());
}

TEST_F(PopupsControllerTest, PopupRequestedByAHookDuringClearIsShown) {
    manager->ShowPopup("A");
    manager->ShowPopup("B");
    // Clear runs the hidden hooks, so these requests arrive while it is still at work. A's hook
    // asks for C, then B's hook asks for A, which gives the queue C, A.
    a->OnHidden = [this] { manager->ShowPopup("C"); };
    b->OnHidden = [this] { manager->ShowPopup("A"); }; // A was cleared already: a new request
    manager->Clear();
    EXPECT_TRUE(c->IsPopupShown());
    EXPECT_EQ(a->State(), PopupState::Requested);
    ASSERT_EQ(manager->Queue().size(), 2u);
    EXPECT_EQ(manager->Queue()[0], c);
    // B was cleared and nobody asked for it again, so it stays closed.
    EXPECT_EQ(b->State(), PopupState::Closed);
    a->OnHidden = nullptr;
    c->HidePopup();
    EXPECT_TRUE(a->IsPopupShown());
}

TEST_F(PopupsControllerTest, ShowHookMayRequestMorePopups) {
    // Both requests are made from inside A's show hook: B joins the queue, while the additive C is
    // shown straight away.
    a->OnShown = [this] {
        manager->ShowPopup("B");
        manager->ShowPopupAdditive("C");
    };
    manager->ShowPopup("A");
    EXPECT_TRUE(c->IsPopupShown());
    EXPECT_TRUE(a->IsPopupShown());
    EXPECT_EQ(b->State(), PopupState::Requested);
    // A's Show event follows its hook, and C is shown completely within that hook, so C's two
    // lines come between A's.
    EXPECT_EQ(Journal(), (Strings{"A shown", "C shown", "Show:C", "Show:A"}));
}

TEST_F(PopupsControllerTest, LoadingHeadHoldsTheQueueUntilRequestedAgain) {
    manager->ShowPopup("A");
    // A keeps the head of the queue but no longer counts as shown, so the walk can neither pass it
    // nor start B.
    a->SetLoadingState();
    manager->ShowPopup("B");
    runtime.RunFrame();
    EXPECT_EQ(b->State(), PopupState::Requested);
    // Puts A back to a requested state without showing it; the count stays at 1 until the next
    // frame's walk.
    a->Request();
    EXPECT_EQ(a->ShownCount, 1);
    runtime.RunFrame(); // the per-frame walk shows it
    EXPECT_EQ(a->ShownCount, 2);
    EXPECT_TRUE(a->IsPopupShown());
}
