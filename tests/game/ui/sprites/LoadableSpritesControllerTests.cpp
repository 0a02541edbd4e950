/*
 * Checks how views, their list and the controller turn sprite requests into loads that run one at
 * a time. A view's SetLoadableSprite reaches the controller only if the view is in the list; the
 * controller queues it, shows the spinner, loads the sprite, then sets the image and hides the
 * spinner. Gated sprites hold a load open so that the tests can look at the queue in between, and
 * counters tell loads started from assets built. Frames have to be run for a queued load to
 * finish.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/context/ContextBase.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/ui/sprites/LoadableSpriteView.h"
#include "game/ui/sprites/LoadableSpritesController.h"
#include "tests/game/support/BareContext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Game;

namespace {

using Context = TestSupport::BareContext;

// A sprite whose load waits until the test opens its gate; then the real load runs (and fails
// when nothing is registered at its path). Counts the loads the controller starts.
class GatedSprite : public SpriteReference {
public:
    // The resource is looked up as "Test/" plus the name, without the folder prefix and the
    // extension, which is the form of path the fixture registers its factories under.
    explicit GatedSprite(const std::string& name) { SetAssetPath(std::string("Assets/Resources/Test/") + name + ".png"); }
    Engine::Routine LoadAsync() override {
        ++Loads;
        return Gated(this);
    }
    bool Open = false;
    int Loads = 0;

private:
    // The coroutine keeps only the pointer, so the sprite has to outlive a load that is still
    // waiting at the gate.
    static Engine::Routine Gated(GatedSprite* self) {
        while (!self->Open) co_await Engine::NextFrame();
        // The qualified call skips the override; a plain LoadAsync() would come back here and
        // count another load.
        Engine::Routine load = self->SpriteReference::LoadAsync();
        co_await std::move(load);
    }
};

// Lets the test stop the controller's routines as an owner of them would.
class StoppableController : public LoadableSpritesController {
public:
    using LoadableSpritesController::LoadableSpritesController;
    using LoadableSpritesController::StopAllCoroutines;
};

class LoadableSpritesControllerTest : public ::testing::Test {
protected:
    // The members below are initialised before this body, in the order they are declared: the
    // runtime ahead of the objects, and the list ahead of the controller that is built from it.
    LoadableSpritesControllerTest() {
        Engine::Resources::Reset();
        canvas->AddComponent<Engine::Canvas>();
        for (const char* name : {"A", "B", "C"}) {
            const std::string path = std::string("Test/") + name;
            Engine::Resources::RegisterFactory<Engine::Sprite>(path, [this, path] {
                // Counts real builds of the asset, which can be fewer than the loads started, as a
                // loaded sprite is not built again.
                ++Built[path];
                auto sprite = std::make_shared<Engine::Sprite>();
                sprite->Name = path;
                return sprite;
            });
        }
        context->Run(controller);
    }
    // Removes the factories, which hold a pointer to this fixture, before its members are
    // destroyed.
    ~LoadableSpritesControllerTest() override { Engine::Resources::Reset(); }

    LoadableSpriteView& MakeView(const std::string& name, bool listed = true) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &canvas->GetTransform());
        Engine::GameObject* image = Engine::GameObject::Create("Image", &object->GetTransform());
        image->AddComponent<Engine::Image>();
        // Image and spinner start switched off, so a test that finds one active knows that the
        // request or the load switched it on.
        image->SetActive(false);
        Engine::GameObject* spinner = Engine::GameObject::Create("Spinner", &object->GetTransform());
        spinner->SetActive(false);
        auto* view = object->AddComponent<LoadableSpriteView>();
        view->_image = image->GetComponent<Engine::Image>();
        view->_spinner = spinner;
        // Listing is what connects the view to the controller; it comes last, when the image and
        // spinner are already wired.
        if (listed) list->AddItem(view);
        return *view;
    }
    // An empty string stands for an image that has no sprite yet.
    static std::string Shown(const LoadableSpriteView& view) {
        const auto& sprite = view.Image()->GetSprite();
        return sprite ? sprite->Name : "";
    }
    static bool Spinning(const LoadableSpriteView& view) { return view._spinner.Get()->ActiveSelf(); }
    // Runs until the open loads have landed (a request completes at the pump after the next).
    void Settle() { runtime.RunFrames(4); }

    Engine::Runtime runtime;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    std::shared_ptr<LoadableSpriteViewsList> list = std::make_shared<LoadableSpriteViewsList>();
    std::shared_ptr<StoppableController> controller = std::make_shared<StoppableController>(list);
    Context* context = Engine::GameObject::Create("Context")->AddComponent<Context>();
    std::map<std::string, int> Built;
    GatedSprite a{"A"}, b{"B"}, c{"C"};
};

TEST_F(LoadableSpritesControllerTest, RequestsLoadOneAtATimeInArrivalOrder) {
    LoadableSpriteView& va = MakeView("VA");
    LoadableSpriteView& vb = MakeView("VB");
    LoadableSpriteView& vc = MakeView("VC");
    va.SetLoadableSprite(a);
    vb.SetLoadableSprite(b);
    vc.SetLoadableSprite(c);
    EXPECT_TRUE(Spinning(va) && Spinning(vb) && Spinning(vc));
    // The request being loaded still counts as queued until it is finished.
    EXPECT_EQ(controller->QueuedCount(), 3u);
    // Only the head has started; opening a later gate first changes nothing.
    EXPECT_EQ(a.Loads + b.Loads + c.Loads, 1);
    c.Open = true;
    b.Open = true;
    Settle();
    EXPECT_EQ(Shown(va), "");
    // Together with the sum of 1 above, this shows that the one load started was A's, and that
    // open gates further back do not let B or C overtake it.
    EXPECT_EQ(b.Loads + c.Loads, 0);
    a.Open = true;
    Settle();
    // A is set; B and C, already open, follow one after the other.
    EXPECT_EQ(Shown(va), "Test/A");
    EXPECT_FALSE(Spinning(va));
    EXPECT_TRUE(va.Image()->GetGameObject().ActiveSelf());
    Settle();
    EXPECT_EQ(Shown(vb), "Test/B");
    EXPECT_EQ(Shown(vc), "Test/C");
    EXPECT_FALSE(Spinning(vb) || Spinning(vc));
    EXPECT_EQ(controller->QueuedCount(), 0u);
    EXPECT_FALSE(controller->IsLoading());
}

TEST_F(LoadableSpritesControllerTest, TheSameSpriteTwiceQueuesTwiceAndLoadsOnce) {
    LoadableSpriteView& first = MakeView("First");
    LoadableSpriteView& second = MakeView("Second");
    first.SetLoadableSprite(a);
    second.SetLoadableSprite(a);
    EXPECT_EQ(controller->QueuedCount(), 2u);
    EXPECT_EQ(a.Loads, 1);
    a.Open = true;
    Settle();
    EXPECT_EQ(Shown(first), "Test/A");
    EXPECT_EQ(Shown(second), "Test/A");
    EXPECT_EQ(a.Loads, 2);            // the second routine ran after the first...
    EXPECT_EQ(Built["Test/A"], 1);     // ...and found the asset loaded
    EXPECT_FALSE(Spinning(second));

    // Loaded now: a third view gets it at once and its spinner is not touched.
    LoadableSpriteView& third = MakeView("Third");
    // Switched on by hand: if it is still on after the request, the path for loaded sprites has
    // left the spinner alone.
    third._spinner.Get()->SetActive(true);
    third.SetLoadableSprite(a);
    EXPECT_EQ(Shown(third), "Test/A");
    EXPECT_TRUE(Spinning(third));
    EXPECT_EQ(controller->QueuedCount(), 0u);
    EXPECT_EQ(a.Loads, 2);
}

TEST_F(LoadableSpritesControllerTest, AFailedLoadKeepsTheImageHidesTheSpinnerAndTheQueueGoesOn) {
    Engine::LogCapture log;
    // No factory is registered for this name, so once the gate opens the real load fails.
    GatedSprite missing{"Missing"};
    LoadableSpriteView& vm = MakeView("VM");
    auto old = std::make_shared<Engine::Sprite>();
    // A sprite set beforehand tells an image that was kept apart from one that was cleared by the
    // failure.
    old->Name = "Old";
    vm.Image()->SetSprite(old);
    LoadableSpriteView& vb = MakeView("VB");
    vm.SetLoadableSprite(missing);
    vb.SetLoadableSprite(b);
    missing.Open = b.Open = true;
    Settle();
    Settle();
    EXPECT_EQ(Shown(vm), "Old");
    EXPECT_FALSE(Spinning(vm));
    EXPECT_EQ(Shown(vb), "Test/B");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to load asset reference: Missing at path: Test/Missing."));
}

TEST_F(LoadableSpritesControllerTest, StoppingTheRoutinesMidLoadDropsTheHeadAndStartsTheNext) {
    LoadableSpriteView& va = MakeView("VA");
    LoadableSpriteView& vb = MakeView("VB");
    va.SetLoadableSprite(a);
    vb.SetLoadableSprite(b);
    // Gives the head's load a frame to run, so that the stop hits it while it waits at its closed
    // gate.
    runtime.RunFrame();
    controller->StopAllCoroutines();
    b.Open = true;
    Settle();
    // A's gate is still closed here, so B can only have been served because the stop took A off
    // the queue.
    EXPECT_EQ(Shown(vb), "Test/B");
    EXPECT_FALSE(Spinning(vb));
    // The dropped request does not leave its spinner turning, although its image stays empty.
    EXPECT_FALSE(Spinning(va));
    EXPECT_EQ(Shown(va), "");
    EXPECT_EQ(controller->QueuedCount(), 0u);
    // The dropped request asks again later and is served.
    a.Open = true;
    va.SetLoadableSprite(a);
    Settle();
    EXPECT_EQ(Shown(va), "Test/A");
}

TEST_F(LoadableSpritesControllerTest, AViewNeverListedGetsNothing) {
    LoadableSpriteView& loose = MakeView("Loose", false);
    // With the gate open from the start, a missing load can only be due to the view not being
    // listed.
    a.Open = true;
    loose.SetLoadableSprite(a);
    Settle();
    EXPECT_EQ(a.Loads, 0);
    EXPECT_EQ(Shown(loose), "");
    EXPECT_FALSE(Spinning(loose));
    // Listing a view twice subscribes it once: one request, one load.
    LoadableSpriteView& listed = MakeView("Listed");
    // MakeView has listed this view already, so this is the second time.
    list->AddItem(&listed);
    listed.SetLoadableSprite(b);
    // B's gate is closed, so the request is still in the queue to be counted; a double
    // subscription would show 2.
    EXPECT_EQ(controller->QueuedCount(), 1u);
}

} // namespace
