/*
 * Drives the balls, gems, energy and keys counters by dispatching game events into a shared
 * context, then compares the model with what the views show. The model takes a change at once,
 * while a claimed amount is counted up on the label over the following frames, so the tests step
 * the runtime to see the label catch up. Whether a counter is visible is worked out when a level
 * is loaded or restarted, from the interface flag and, for three of the counters, a list of
 * pickups on the level.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/counters/CounterControllers.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

// Builds a view by hand in place of a prefab: a child label is wired in as the text, and that
// label's own rect also serves as the icon, so icon animation has something to act on.
template <class View>
View* MakeView(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    auto* label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
    auto* view = object->AddComponent<View>();
    view->_text = Engine::Handle<Engine::Label>(label);
    view->_iconTransform = Engine::Handle<Engine::RectTransform>(&label->GetRectTransform());
    return view;
}

// The four run counters over one model, their views plain labels, the pickup lists as the
// objects factory fills them.
class CountersTest : public ::testing::Test {
protected:
    CountersTest() {
        // Half a second, which the frame counts in the claim test are chosen around.
        settings->ClaimDuration = 0.5f;
        settings->PulseMinInterval = 0.1f;
        settings->IconPulseDuration = 0.05f;
        // Different from zero, so a reset of the eggs to this level cannot be mistaken for a reset
        // to nothing.
        model->BallLevel = 2;
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        // The controllers share one model and one settings object. The gems counter takes no list
        // of pickups, which is why it can show on a level that has none.
        context->Add(std::make_shared<BallsCounterController>(*balls, model, settings, ballViews));
        context->Add(std::make_shared<GemsCounterController>(*gems, model, settings));
        context->Add(std::make_shared<EnergyCounterController>(*energy, model, settings, energyViews));
        context->Add(std::make_shared<KeysCounterController>(*keys, model, settings, keyViews));
        context->Initialize();
    }

    // The members are initialised in the order declared, and the views below create game objects
    // while that happens, so the runtime has to stay first.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<CountersSettings> settings = std::make_shared<CountersSettings>();
    // The lists are shared with the controllers, so a view pushed by a test is seen at the next
    // reset without adding the controller again.
    std::shared_ptr<std::vector<BallView*>> ballViews = std::make_shared<std::vector<BallView*>>();
    std::shared_ptr<std::vector<EnergyView*>> energyViews = std::make_shared<std::vector<EnergyView*>>();
    std::shared_ptr<std::vector<KeyView*>> keyViews = std::make_shared<std::vector<KeyView*>>();
    BallsCounterView* balls = MakeView<BallsCounterView>("Balls");
    GemsCounterView* gems = MakeView<GemsCounterView>("Gems");
    EnergyCounterView* energy = MakeView<EnergyCounterView>("Energy");
    KeysCounterView* keys = MakeView<KeysCounterView>("Keys");
    FlowTest::Context* context = nullptr;
};

} // namespace

// Follows the values through a whole run: reset, single pickups, a claim, and a restart in the
// middle of a second claim.
TEST_F(CountersTest, ARunOfPickupsAndAClaimEndsInTheModelAndOnTheLabels) {
    model->GemsCounter = 40; // from the last level
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(model->EggsCounter, 2); // a run starts with the egg level
    EXPECT_EQ(model->GemsCounter, 0);
    for (CollectableType type : {CollectableType::Gem, CollectableType::Gem, CollectableType::Egg, CollectableType::Key,
                                 CollectableType::Energy, CollectableType::HealSphere}) {
        // The heal sphere belongs to none of the four counters and must leave them alone.
        context->DispatchEvent(CollectablesEvents::Received, type);
    }
    // Throwing an egg takes one away: 2 at the start, plus 1 received, minus 1 thrown, leaves 2.
    context->DispatchEvent(CollectablesEvents::Thrown, CollectableType::Egg);
    EXPECT_EQ(model->GemsCounter, 2);
    EXPECT_EQ(model->EggsCounter, 2);
    EXPECT_EQ(model->KeysCounter, 1);
    EXPECT_EQ(model->EnergyCounter, 1);
    // No frame has run since the pickups, so single pickups reach the label at once, unlike
    // claims.
    EXPECT_EQ(gems->ShownValue(), 2);
    EXPECT_EQ(keys->ShownValue(), 1);

    // A chest's 5 gems: the model holds 7 at once, the label counts 2 ... 7.
    context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Gem, 5));
    EXPECT_EQ(model->GemsCounter, 7);
    EXPECT_EQ(gems->ShownValue(), 2);
    runtime.RunFrames(15); // a quarter second
    // After 15 frames, half of the claim duration, the label must be strictly between 2 and 7.
    EXPECT_GT(gems->ShownValue(), 2);
    EXPECT_LT(gems->ShownValue(), 7);
    // Together 45 frames, or 0.75 seconds, which is past the 0.5 second count-up.
    runtime.RunFrames(30);
    EXPECT_EQ(gems->ShownValue(), 7);
    EXPECT_EQ(gems->_text->Text(), "7");
    // A claim of another kind leaves the gems alone.
    context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Key, 2));
    EXPECT_EQ(model->KeysCounter, 3);
    EXPECT_EQ(model->GemsCounter, 7);

    // A restart starts the count again; a count-up in progress stops where it is.
    context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Gem, 10));
    context->DispatchEvent(LevelEvents::Restart);
    // About two thirds of a second, longer than a full count-up, so a claim that outlived the
    // restart would have overwritten the zero by now.
    runtime.RunFrames(40);
    EXPECT_EQ(model->GemsCounter, 0);
    EXPECT_EQ(gems->ShownValue(), 0);
    EXPECT_EQ(model->EggsCounter, 2);
}

// Checks the visibility rules with one egg on the level and no keys or energy.
TEST_F(CountersTest, CountersShowWithTheInterfaceAndTheirPickupsOnTheLevel) {
    BallView* egg = Engine::GameObject::Create("Egg")->AddComponent<BallView>();
    // Has to be in the list before the level is loaded, because the lists are consulted at that
    // moment.
    ballViews->push_back(egg);
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_TRUE(gems->GetGameObject().ActiveSelf());
    EXPECT_TRUE(balls->GetGameObject().ActiveSelf());
    EXPECT_FALSE(keys->GetGameObject().ActiveSelf());
    EXPECT_FALSE(energy->GetGameObject().ActiveSelf());
    // A key claimed later does not show the keys counter: visibility is decided at the reset.
    context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Key, 1));
    EXPECT_FALSE(keys->GetGameObject().ActiveSelf());

    // Changing the flag does nothing visible by itself; the restart applies it. The egg is still
    // in the list, so the balls counter is hidden by the flag alone.
    model->IsEnabledUI = false;
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(gems->GetGameObject().ActiveSelf());
    EXPECT_FALSE(balls->GetGameObject().ActiveSelf());
    // The eggs icon follows the special monster mode at each restart.
    model->IsVexlingsMode = true;
    context->DispatchEvent(LevelEvents::Restart);
    // The interface is still disabled here, so the icon is chosen even while the counter is
    // hidden.
    EXPECT_TRUE(balls->IsVexballIcon());
}
