/*
 * Supplies the views, popup controllers, event listener and context that the popup tests share.
 * Controllers take their view through the constructor, and their protected hooks append lines to
 * one global journal, as does the listener for the popup events. Hook lines such as "A shown" and
 * event lines such as "Show:A" differ in form, so their relative order can be compared as plain
 * strings. TestContext leaves its bindings to a function that the test assigns before the context
 * initialises.
 */
#pragma once

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "framework/popups/BasePopupController.h"
#include "framework/popups/PopupsEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace PopupsTest {

using namespace Corvane::Popups;
using Corvane::Essence::Controller;

// A static inside an inline function is one object for the whole program, so source files that
// include this header share the same vector. It grows until a test clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A popup view: a scene component with a hide animation that lasts a number of frames.
class TestView : public Engine::Component {
public:
    // Waits the given number of frames and then writes one line, for example "ViewA animation
    // done". The coroutine reaches the component through its this pointer, so the view has to
    // outlive it.
    Engine::Routine HideAnimation(int frames) {
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
        Journal().push_back(GetGameObject().Name() + " animation done");
    }
    Engine::Routine FailingAnimation() {
        co_await Engine::NextFrame();
        throw std::runtime_error("broken tween");
    }
};
// The views differ only in type. That lets the container pick the right one for each popup by its
// constructor argument.
class ViewA : public Engine::Behaviour<ViewA, TestView> {};
class ViewB : public Engine::Behaviour<ViewB, TestView> {};
class ViewC : public Engine::Behaviour<ViewC, TestView> {};
class ViewR : public Engine::Behaviour<ViewR, TestView> {};

// A popup without data that shows its view and records its hooks.
class TestPopup : public BasePopupController<> {
public:
    TestPopup(TestView& view, std::string name) : BasePopupController(view), Name(std::move(name)), View(&view) {}
    std::string Name;
    // Not owned: the view belongs to its game object.
    TestView* View;
    int ShownCount = 0;
    std::function<void()> OnShown;
    std::function<void()> OnHidden;
    using AbstractPopupController::SetState;

protected:
    // The view is switched on and the line written before OnShown is called, so whatever that
    // function triggers is recorded after this popup's own line.
    void OnPopupShown() override {
        ++ShownCount;
        View->GetGameObject().SetActive(true);
        Journal().push_back(Name + " shown");
        if (OnShown) OnShown();
    }
    // Does not touch the view. Tests find it inactive after hiding, so switching it off does not
    // depend on this hook.
    void OnPopupHidden() override {
        Journal().push_back(Name + " hidden");
        if (OnHidden) OnHidden();
    }
};
REFLECT_TYPE(TestPopup, Corvane::Popups::BasePopupController<>);

class PopupA : public TestPopup {
public:
    explicit PopupA(ViewA& view) : TestPopup(view, "A") {}
};
REFLECT_TYPE(PopupA, TestPopup);
class PopupB : public TestPopup {
public:
    explicit PopupB(ViewB& view) : TestPopup(view, "B") {}
};
REFLECT_TYPE(PopupB, TestPopup);
class PopupC : public TestPopup {
public:
    explicit PopupC(ViewC& view) : TestPopup(view, "C") {}
};
REFLECT_TYPE(PopupC, TestPopup);

// A plain value record, unknown to the type registry.
struct RewardData {
    int Gems = 0;
};

class RewardPopup : public BasePopupController<RewardData> {
public:
    explicit RewardPopup(ViewR& view) : BasePopupController(view) {}
    std::vector<int> ShownGems;
    // Exposes the address so that tests can tell shared data from a copy. The pointer is valid
    // only while the controller holds that data.
    const RewardData* Data() const { return _popupData.get(); }

protected:
    // Keeps a history of the values shown, so a repeated or wrong showing can be seen as well as
    // the latest one.
    void OnPopupShown(const RewardData& data) override {
        ShownGems.push_back(data.Gems);
        Journal().push_back("Reward shown with " + std::to_string(data.Gems));
    }
};
REFLECT_TYPE(RewardPopup, Corvane::Popups::BasePopupController<PopupsTest::RewardData>);

// Records the popup events the controller tree hears.
class PopupsListener : public Controller {
public:
    // The handlers capture nothing and write to the global journal, so they do not depend on the
    // listener's lifetime.
    PopupsListener() {
        AddListener(PopupsEvents::Show, [](const std::string& type) { Journal().push_back("Show:" + type); });
        AddListener(PopupsEvents::Hide, [](const std::string& type) { Journal().push_back("Hide:" + type); });
        AddListener(PopupsEvents::Hidden, [](const std::string& type) { Journal().push_back("Hidden:" + type); });
    }
};
REFLECT_TYPE(PopupsListener, Corvane::Essence::Controller);

class TestContext : public Engine::Behaviour<TestContext, Corvane::Essence::ContextBase> {
public:
    std::function<void(TestContext&)> Install;

protected:
    void InstallBindings() override {
        // Calling an empty std::function throws, so a context without an Install function simply
        // adds no bindings.
        if (Install) Install(*this);
    }
};

} // namespace PopupsTest
