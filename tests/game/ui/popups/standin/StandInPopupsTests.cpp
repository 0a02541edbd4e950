#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "game/ui/popups/standin/StandInPopups.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Switches off the automatic start: the test calls Initialize itself, after the popup's
    // controller has been added.
    Context() { _isAutoInitialize = false; }
    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }

protected:
    void InstallBindings() override {}
};

TEST(StandInPopupsTest, TheUpgradeClosesByItselfOneFrameAfterItShows) {
    Engine::Runtime runtime;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    auto& view = StandInPopupView::Build<MonstersUpgradeStandInPopupView>("UpgradePopup", canvas->GetTransform());
    auto* context = Engine::GameObject::Create("context")->AddComponent<Context>();
    auto popup = std::make_shared<MonstersUpgradeStandInPopupController>(view);
    context->Add(popup);
    context->Initialize();
    popup->SetType("MonstersUpgrade");
    popup->Request();
    popup->ShowPopup();
    EXPECT_TRUE(popup->IsPopupShown());
    runtime.RunFrame();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
}

} // namespace
