/*
 * Checks the wording of the level caption and the events that show or hide it. A bare view and a
 * LevelNumberController are put into a small context, and the test drives them only by changing
 * the shared model and dispatching events. The device language and a one-key translation table are
 * set up before the LocalizationService is made, so the caption goes through the service's own
 * lookup and formatting.
 */
#include "engine/app/Runtime.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"
#include "game/ui/hud/level/LevelNumberController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

class LevelNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetForTests();
        Engine::DeviceLanguage::SetForTests(Engine::SystemLanguage::English);
        auto table = std::make_shared<Engine::TextAsset>();
        // The English column is in mixed case with words on both sides of {0}, so the expected
        // text shows both the insertion and the upper-casing.
        table->Text = "Key;English;Japanese;Korean\nLevelFormat;Stage {0} of the run;ステージ {0};스테이지 {0}\n";
        Engine::Resources::Register<Engine::TextAsset>(LocalizationService::FileName, table);
        localization = std::make_shared<LocalizationService>(std::make_shared<std::vector<LocalizedTextView*>>(),
                                                             std::make_shared<std::vector<LocalizedButtonView*>>(),
                                                             std::make_shared<std::vector<LegacyLocalizedTextView*>>());
        Engine::GameObject* object = Engine::GameObject::Create("LevelNumber");
        label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
        view = object->AddComponent<LevelNumberView>();
        view->_textField = Engine::Handle<Engine::Label>(label);
        // Starts switched off, so a caption seen after Loaded must have been switched on by the
        // controller.
        object->SetActive(false);
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<LevelNumberController>(*view, model, localization));
        context->Initialize();
    }
    // The table and the device language are set through static calls, so they are undone here or
    // they would carry over into later tests.
    void TearDown() override {
        Engine::Resources::Unregister(LocalizationService::FileName);
        Engine::DeviceLanguage::SetForTests(std::nullopt);
        App::ResetForTests();
    }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<LocalizationService> localization;
    Engine::Label* label = nullptr;
    LevelNumberView* view = nullptr;
    FlowTest::Context* context = nullptr;
};

} // namespace

TEST_F(LevelNumberTest, TheCaptionIsTheFormatWithTheLevelThePlayerSeesUpperCased) {
    // The level number counts from zero and the caption from one: four increases give 4, shown as
    // 5.
    for (int i = 0; i < 4; ++i) model->IncreaseLevelNumber();
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(label->Text(), "STAGE 5 OF THE RUN");
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    context->DispatchEvent(LevelEvents::Completed);
    // Showing is checked straight after its event, hiding only after 30 frames, which leaves room
    // for a hide that takes time.
    runtime.RunFrames(30);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    context->DispatchEvent(GameEvents::CharacterPopupClosed);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    // Without the interface a restart leaves it hidden.
    context->DispatchEvent(GameEvents::CharacterPopupOpened);
    // Cleared before Restart is dispatched, so that the flag is already off when the event
    // arrives.
    model->IsEnabledUI = false;
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(30);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}
