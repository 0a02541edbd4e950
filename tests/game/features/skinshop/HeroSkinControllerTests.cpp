/*
 * Checks how the worn hat follows the shop's model and the character's head. The shop and
 * character events may come in either order, and the controller joins hat and head once it has
 * both. Hats load over some frames, so tests run the runtime before looking at the result. The
 * fixture's listener notes the hair style asked for and the hats collected, the controller's
 * outgoing events. Further tests cover failed loads, the fading highlight, and a teased hat worn
 * over the owned one for a while.
 */
#include "game/features/skinshop/HeroSkinController.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/SkinTeasingEvents.h"
#include "tests/game/features/skinshop/SkinShopTestSupport.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;
using namespace SkinShopTest;

namespace {

// Hats 0, 1 and 3 have templates ("Hats/Hat<i>_3D"); hat 2's is not in the game.
constexpr float Offset = 0.25f;
void BuildHat(Engine::GameObject& root) {
    auto* renderer = root.AddComponent<Engine::MeshRenderer>(Engine::Material::Lit(root.Name(), Engine::Color::White()));
    // A value of the template's own block, which the highlight must keep.
    Engine::MaterialPropertyBlock block;
    // Stands for a setting made by the hat's author. Setting a new block with the highlight alone
    // would lose it, and the fade test looks for it at the end.
    block.SetFloat("_Tint", 0.5f);
    renderer->SetPropertyBlock(block);
    // The hat's own placement relative to the head. Tests read it back as the local y to see that
    // a change of parent keeps it.
    root.GetTransform().SetLocalPosition(Engine::Vector3(0.0f, Offset, 0.0f));
}

class HeroSkinControllerTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        for (int i : {0, 1, 3}) ObjectTemplates::Register("Hats/Hat" + std::to_string(i) + "_3D", BuildHat);
        // One Common bundle of four hats, so index 2 is valid in the model and fails only when its
        // template is looked up.
        shopSettings->Bundles = {Bundle(SkinRarity::Common, 4, false)};
        model->InitBundles(shopSettings->Bundles);
        // Read by the fade test: the highlight starts at 2 and takes a quarter of a second to
        // reach 0.
        heroSettings->EquipHighlightValue = 2.0f;
        heroSettings->EquipHighlightDuration = 0.25f;
        // The head exists from the start but the controller is not told of it. Each test sends
        // CharacterSet when it wants a character on.
        head = &Engine::GameObject::Create("Head")->GetTransform();
        context = Engine::GameObject::Create("Context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(std::make_shared<SkinShopService>(shopSettings));
            c.BindInstance(heroSettings);
            c.BindController<HeroSkinController>();
        };
        context->Initialize();
        controller = context->Find<HeroSkinController>();
        ASSERT_NE(controller, nullptr);
        // The controller's outgoing events are caught in the same context and written into the
        // fixture.
        struct Listener : Corvane::Essence::Controller {
            explicit Listener(HeroSkinControllerTest* test) {
                AddListener(CharactersEvents::HairStyleChanged,
                            [test](const SkinHairStyle& style) { test->hair.push_back(style); });
                AddListener(GameEvents::HatCollected, [test] { ++test->hatsCollected; });
            }
        };
        context->Root().AddController(std::make_shared<Listener>(this));
    }
    void TearDown() override {
        Engine::Resources::Reset();
        StateFixture::TearDown();
    }

    std::shared_ptr<SkinData> Skin(int index) const { return model->GetSkinData(SkinType::Hat, SkinRarity::Common, index); }
    // The model is changed first, because the event carries only the skin type and the controller
    // has to look up which hat is active.
    void Wear(int index) {
        model->SetActiveSkin(SkinType::Hat, SkinRarity::Common, index);
        context->DispatchEvent(SkinShopEvents::SkinChanged, SkinType::Hat);
        Settle();
    }
    void Settle() { Runtime->RunFrames(3); }
    Engine::GameObject* Hat() const { return controller->ActiveSkin(); }
    // Handles a bare head as well, so that tables of cases can expect "none" like any other name.
    std::string HatName() const { return Hat() ? Hat()->Name() : std::string("none"); }
    // The hat objects still alive under the head.
    int HatsOnHead() const { return head->ChildCount(); }

    std::shared_ptr<SkinShopSettings> shopSettings = std::make_shared<SkinShopSettings>();
    std::shared_ptr<SkinShopModel> model = std::make_shared<SkinShopModel>();
    std::shared_ptr<HeroSkinSettings> heroSettings = std::make_shared<HeroSkinSettings>();
    Engine::Transform* head = nullptr;
    RunTest::Context* context = nullptr;
    HeroSkinController* controller = nullptr;
    std::vector<SkinHairStyle> hair;
    int hatsCollected = 0;
};

} // namespace

TEST_F(HeroSkinControllerTest, TheWornHatGoesUnderTheHatRootWhicheverComesFirst) {
    // The shop loads before the character is on: the hat waits at the scene root.
    model->SetActiveSkin(SkinType::Hat, SkinRarity::Common, 1);
    // Loading the shop is enough to put the stored hat on: no SkinChanged is sent here.
    context->DispatchEvent(SkinShopEvents::SkinShopLoaded);
    Settle();
    ASSERT_NE(Hat(), nullptr);
    EXPECT_EQ(HatName(), "Hat1_3D(Clone)");
    EXPECT_EQ(Hat()->GetTransform().Parent(), nullptr);
    EXPECT_EQ(hair, std::vector<SkinHairStyle>{SkinHairStyle::Full}); // hat 1's hair style

    // Moves the head away from the origin, so the kind of reparenting shows. Keeping the world
    // position would leave the hat at a local y of 0.25 - 1.5 = -1.25, but the check below wants
    // the local 0.25 kept.
    head->SetLocalPosition(Engine::Vector3(3.0f, 1.5f, 0.0f));
    context->DispatchEvent(CharactersEvents::CharacterSet, head);
    EXPECT_EQ(controller->HatRootTransform(), head);
    EXPECT_EQ(Hat()->GetTransform().Parent(), head);
    EXPECT_FLOAT_EQ(Hat()->GetTransform().LocalPosition().y, Offset); // the template's placement on the head

    // A new character: the same hat moves onto its head.
    Engine::Transform* other = &Engine::GameObject::Create("OtherHead")->GetTransform();
    // Kept to show that a change of character moves the same object and does not load the hat
    // again.
    Engine::GameObject* hat = Hat();
    context->DispatchEvent(CharactersEvents::CharacterSet, other);
    EXPECT_EQ(Hat(), hat);
    EXPECT_EQ(hat->GetTransform().Parent(), other);

    // The character is on first: the hat is made on its head.
    context->DispatchEvent(CharactersEvents::CharacterSet, head);
    Wear(3);
    EXPECT_EQ(HatName(), "Hat3_3D(Clone)");
    EXPECT_EQ(Hat()->GetTransform().Parent(), head);
    EXPECT_FLOAT_EQ(Hat()->GetTransform().LocalPosition().y, Offset);
}

TEST_F(HeroSkinControllerTest, EachChangeOfHatReplacesTheOneOnTheHeadAndAsksForItsHair) {
    context->DispatchEvent(CharactersEvents::CharacterSet, head);
    struct Case {
        // The order covers the kinds of change: onto a bare head, from hat to hat, from hat to
        // none, and from none back to a hat.
        int Worn; // -1: no hat
        const char* Hat;
        SkinHairStyle Hair;
    };
    const std::vector<Case> cases{
        {0, "Hat0_3D(Clone)", SkinHairStyle::Cropped},
        {3, "Hat3_3D(Clone)", SkinHairStyle::Hidden},
        {-1, "none", SkinHairStyle::Full},
        {1, "Hat1_3D(Clone)", SkinHairStyle::Full},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below demands exactly one hair request for each
        // change.
        hair.clear();
        if (c.Worn < 0) {
            // Taking the hat off goes through the same SkinChanged event. The controller finds no
            // active hat in the model and asks for Full hair.
            model->ResetActiveSkin(SkinType::Hat);
            context->DispatchEvent(SkinShopEvents::SkinChanged, SkinType::Hat);
            Settle();
        } else {
            Wear(c.Worn);
        }
        EXPECT_EQ(HatName(), c.Hat) << c.Worn;
        EXPECT_EQ(hair, std::vector<SkinHairStyle>{c.Hair}) << c.Worn;
        // The hat taken off is gone: one hat at most on the head.
        EXPECT_EQ(HatsOnHead(), c.Worn < 0 ? 0 : 1) << c.Worn;
    }
}

TEST_F(HeroSkinControllerTest, AHatThatFailsToLoadLeavesTheHeadBareAndTheHairAlone) {
    context->DispatchEvent(CharactersEvents::CharacterSet, head);
    // A hat that loads goes on first, so there is one to lose, and its own hair request is cleared
    // before the failing hat is tried.
    Wear(0);
    hair.clear();
    Wear(2);
    // The old hat is taken off even though the new one cannot be made, while no hair event is
    // sent, so the hair stays as hat 0 left it.
    EXPECT_EQ(Hat(), nullptr);
    EXPECT_EQ(HatsOnHead(), 0);
    EXPECT_TRUE(hair.empty());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Skin is not loaded: Hat2_3D"));
    // The next hat that loads is worn as usual.
    Wear(1);
    EXPECT_EQ(HatName(), "Hat1_3D(Clone)");
}

TEST_F(HeroSkinControllerTest, TheNewHatGlowsAndFadesWithAQuadraticEaseIn) {
    context->DispatchEvent(CharactersEvents::CharacterSet, head);
    model->SetActiveSkin(SkinType::Hat, SkinRarity::Common, 0);
    context->DispatchEvent(SkinShopEvents::SkinChanged, SkinType::Hat);
    std::vector<float> values;
    // Runs frame by frame without Settle, which would skip the first values. Thirty frames are
    // half a second, twice the fade, so the end is seen too.
    for (int frame = 0; frame < 30; ++frame) {
        Runtime->RunFrame();
        // The hat takes some frames to load, and until then there is nothing to sample.
        if (!Hat()) continue;
        const auto* renderer = Hat()->GetComponent<Engine::Renderer>();
        // The property is in the block only once the highlight has been set, so frames before that
        // add no value.
        if (renderer->PropertyBlock().HasProperty(HeroSkinController::HighlightProperty))
            values.push_back(renderer->PropertyBlock().GetFloat(HeroSkinController::HighlightProperty));
    }
    // 0.25 s at 60 frames a second: about 15 steps, the last one at 0.
    ASSERT_GE(values.size(), 10u);
    EXPECT_LE(values.front(), heroSettings->EquipHighlightValue);
    // The value follows 2 * (1 - t * t). After one frame t is 1/15, which gives about 1.99, so a
    // first sample above 1.9 means the fade was caught near its start.
    EXPECT_GT(values.front(), 1.9f);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
    // Ease-in: the value falls ever faster.
    for (size_t i = 2; i < values.size(); ++i) {
        const float before = values[i - 2] - values[i - 1];
        const float now = values[i - 1] - values[i];
        // After the fade the value rests at 0 and the drops are zero, so the rule of growing drops
        // no longer applies.
        if (now == 0.0f) break; // the end held
        EXPECT_GT(now, before) << i;
    }
    // The block was read from the renderer first: the template's own values stay.
    const auto& block = Hat()->GetComponent<Engine::Renderer>()->PropertyBlock();
    // Fails if the highlight was written into an empty block and that block was then set on the
    // renderer.
    EXPECT_FLOAT_EQ(block.GetFloat("_Tint"), 0.5f);
    EXPECT_FLOAT_EQ(controller->PropertyBlock().GetFloat(HeroSkinController::HighlightProperty), 0.0f);
}

TEST_F(HeroSkinControllerTest, ATeasedHatIsWornUntilTheLevelLoadsOrRestarts) {
    context->DispatchEvent(CharactersEvents::CharacterSet, head);
    Wear(0);
    // Kept to compare the object itself: a reload would give another hat with the same name.
    Engine::GameObject* worn = Hat();
    // A level load without a teased hat leaves the worn one alone.
    context->DispatchEvent(LevelEvents::Loaded);
    Settle();
    EXPECT_EQ(Hat(), worn);

    // Either event must end the teasing. The second pass starts from the state the first one
    // restored, so it also shows that a hat can be teased again.
    const Corvane::Essence::CorvaneEvent<>* ends[] = {&LevelEvents::Loaded, &LevelEvents::Restart};
    for (const auto* end : ends) {
        hair.clear();
        // The teased skin comes with the event and the model's active skin is not changed. That is
        // why hat 0 can be put back later.
        context->DispatchEvent(SkinTeasingEvents::SkinCollected, Skin(3));
        Settle();
        EXPECT_TRUE(controller->HasTeasingSkin());
        EXPECT_EQ(HatName(), "Hat3_3D(Clone)");
        // The counter is not cleared between the passes, so it reads 1 and then 2: one
        // HatCollected for each teased hat and none for its removal.
        EXPECT_EQ(hatsCollected, end == ends[0] ? 1 : 2);
        EXPECT_EQ(Skin(3)->State, SkinState::Unlocked); // nothing is bought or stored
        EXPECT_EQ(HatsOnHead(), 1);

        context->DispatchEvent(*end);
        Settle();
        EXPECT_FALSE(controller->HasTeasingSkin());
        EXPECT_EQ(HatName(), "Hat0_3D(Clone)");
        // Two requests in this order: Hidden for teased hat 3, then Cropped when hat 0 returns.
        // Without the second the hero would keep hidden hair under his own hat.
        EXPECT_EQ(hair, (std::vector<SkinHairStyle>{SkinHairStyle::Hidden, SkinHairStyle::Cropped}));
        EXPECT_EQ(HatsOnHead(), 1);
    }
}
