#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/counters/CounterControllers.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Game;
using namespace Game::Events;

namespace {

template <class View>
View* MakeView(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    auto* label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
    auto* icon = Engine::GameObject::Create("Icon", &object->GetTransform())->AddComponent<Engine::Image>();
    auto* view = object->AddComponent<View>();
    view->_text = Engine::Handle<Engine::Label>(label);
    view->_iconTransform = Engine::Handle<Engine::RectTransform>(&icon->GetRectTransform());
    if constexpr (std::is_same_v<View, BallsCounterView>) view->_image = Engine::Handle<Engine::Image>(icon);
    return view;
}

// A sprite of the given pixel size, registered under `path`.
void RegisterSprite(const std::string& path, int size) {
    Engine::Resources::RegisterFactory<Engine::Sprite>(path, [path, size] {
        auto sprite = Engine::Sprite::FromTexture(std::make_shared<Engine::Texture2D>(size, size));
        sprite->Name = path;
        return sprite;
    });
}

// The four run counters over one model, their views plain labels, the pickup lists as the
// objects factory fills them.
class CountersTest : public ::testing::Test {
protected:
    CountersTest() {
        settings->ClaimDuration = 0.5f;
        settings->PulseMinInterval = 0.1f;
        settings->IconPulseDuration = 0.05f;
        settings->IconPulseCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}});
        RegisterSprite("test/EggIcon", 40);
        RegisterSprite("test/VexballIcon", 56);
        settings->EggIconSprite = SpriteRef("test/EggIcon");
        settings->VexballIconSprite = SpriteRef("test/VexballIcon");
        model->BallLevel = 2;
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<BallsCounterController>(*balls, model, settings, ballViews));
        context->Add(std::make_shared<GemsCounterController>(*gems, model, settings));
        context->Add(std::make_shared<EnergyCounterController>(*energy, model, settings, energyViews));
        context->Add(std::make_shared<KeysCounterController>(*keys, model, settings, keyViews));
        context->Initialize();
    }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<CountersSettings> settings = std::make_shared<CountersSettings>();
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

TEST_F(CountersTest, ARunOfPickupsAndAClaimEndsInTheModelAndOnTheLabels) {
    model->GemsCounter = 40; // from the last level
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(model->EggsCounter, 2); // a run starts with the egg level
    EXPECT_EQ(model->GemsCounter, 0);
    for (CollectableType type : {CollectableType::Gem, CollectableType::Gem, CollectableType::Egg, CollectableType::Key,
                                 CollectableType::Energy, CollectableType::HealSphere}) {
        context->DispatchEvent(CollectablesEvents::Received, type);
    }
    context->DispatchEvent(CollectablesEvents::Thrown, CollectableType::Egg);
    EXPECT_EQ(model->GemsCounter, 2);
    EXPECT_EQ(model->EggsCounter, 2);
    EXPECT_EQ(model->KeysCounter, 1);
    EXPECT_EQ(model->EnergyCounter, 1);
    EXPECT_EQ(gems->ShownValue(), 2);
    EXPECT_EQ(keys->ShownValue(), 1);

    // A chest's 5 gems: the model holds 7 at once, the label counts 2 ... 7.
    context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Gem, 5));
    EXPECT_EQ(model->GemsCounter, 7);
    EXPECT_EQ(gems->ShownValue(), 2);
    runtime.RunFrames(15); // a quarter second
    EXPECT_GT(gems->ShownValue(), 2);
    EXPECT_LT(gems->ShownValue(), 7);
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
    runtime.RunFrames(40);
    EXPECT_EQ(model->GemsCounter, 0);
    EXPECT_EQ(gems->ShownValue(), 0);
    EXPECT_EQ(model->EggsCounter, 2);
}

TEST_F(CountersTest, CountersShowWithTheInterfaceAndTheirPickupsOnTheLevel) {
    BallView* egg = Engine::GameObject::Create("Egg")->AddComponent<BallView>();
    ballViews->push_back(egg);
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_TRUE(gems->GetGameObject().ActiveSelf());
    EXPECT_TRUE(balls->GetGameObject().ActiveSelf());
    EXPECT_FALSE(keys->GetGameObject().ActiveSelf());
    EXPECT_FALSE(energy->GetGameObject().ActiveSelf());
    // A key claimed later does not show the keys counter: visibility is decided at the reset.
    context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Key, 1));
    EXPECT_FALSE(keys->GetGameObject().ActiveSelf());

    model->IsEnabledUI = false;
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(gems->GetGameObject().ActiveSelf());
    EXPECT_FALSE(balls->GetGameObject().ActiveSelf());
    // The eggs icon follows the special monster mode at each restart.
    model->IsVexlingsMode = true;
    context->DispatchEvent(LevelEvents::Restart);
    ASSERT_NE(balls->_image->GetSprite(), nullptr);
    EXPECT_EQ(balls->_image->GetSprite()->Name, "test/VexballIcon");
    // The image takes the sprite's own size.
    EXPECT_EQ(balls->_image->GetRectTransform().SizeDelta(), Engine::Vector2(56.0f));
}

TEST_F(CountersTest, APickupPulsesTheIconOnlyWhileTheCounterShows) {
    context->DispatchEvent(LevelEvents::Loaded);
    ASSERT_TRUE(gems->GetGameObject().ActiveInHierarchy());
    context->DispatchEvent(CollectablesEvents::Received, CollectableType::Gem);
    runtime.RunFrames(2); // inside the pulse: the curve lifts the icon
    EXPECT_GT(gems->IconScale(), 1.05f);
    runtime.RunFrames(6);
    EXPECT_FLOAT_EQ(gems->IconScale(), 1.0f);
    // The keys counter is hidden on this level: its count still moves, its icon does not.
    context->DispatchEvent(CollectablesEvents::Received, CollectableType::Key);
    runtime.RunFrames(2);
    EXPECT_EQ(model->KeysCounter, 1);
    EXPECT_FLOAT_EQ(keys->IconScale(), 1.0f);
}

// The claim count-up shows start + amount x progress, truncated, frame by frame; the model holds
// the end from the start. A duration of 0 or less never steps: the label keeps the start.
TEST_F(CountersTest, AClaimCountsUpTruncatedOverTheClaimDuration) {
    struct Case {
        float Duration;
        int Amount;
    };
    for (const Case& c : {Case{0.5f, 5}, Case{0.25f, 7}, Case{0.0f, 4}, Case{-1.0f, 4}}) {
        SCOPED_TRACE(c.Duration);
        settings->ClaimDuration = c.Duration;
        context->DispatchEvent(LevelEvents::Loaded);
        for (int i = 0; i < 3; ++i) context->DispatchEvent(CollectablesEvents::Received, CollectableType::Gem);
        context->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Gem, c.Amount));
        EXPECT_EQ(model->GemsCounter, 3 + c.Amount);
        const float dt = 1.0f / 60.0f;
        float elapsed = dt; // the first step counts the frame it starts in
        int last = gems->ShownValue();
        for (int frame = 0; frame < 60; ++frame) {
            const int expected = c.Duration > 0.0f
                                     ? 3 + static_cast<int>(static_cast<float>(c.Amount) * std::min(elapsed / c.Duration, 1.0f))
                                     : 3;
            EXPECT_NEAR(gems->ShownValue(), expected, 1) << "frame " << frame;
            EXPECT_GE(gems->ShownValue(), last);
            last = gems->ShownValue();
            runtime.RunFrame();
            elapsed += dt;
        }
        EXPECT_EQ(gems->ShownValue(), c.Duration > 0.0f ? 3 + c.Amount : 3);
    }
}
