/*
 * Runs the SkinShopStateController inside a real context and checks how it treats the shop model
 * when game events arrive. Start builds and activates the context from a list of bundles, and
 * Loaded then announces the player state; a test goes on to change the shared model, dispatch
 * events and compare hat states, the journal and the stored text. Start has to come first, because
 * the context pointer is null until it has run.
 */
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/features/skinshop/SkinShopStateController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/features/skinshop/SkinShopTestSupport.h"

#include <gtest/gtest.h>

using namespace SkinShopTest;
using namespace Game::Events;

namespace SkinShopStateTests {

constexpr SkinType Hat = SkinType::Hat;
constexpr SkinRarity Common = SkinRarity::Common;
constexpr SkinRarity Premium = SkinRarity::Premium;
using S = SkinState;

// Sits beside the tested controller in the same context and notes the two shop events in the order
// they arrive, so comparing the whole list also catches a repeated or unexpected one.
class Journal : public Corvane::Essence::Controller {
public:
    Journal() {
        AddListener(SkinShopEvents::NewSkinCollected, [this] { Lines.push_back("NewSkinCollected"); });
        AddListener(SkinShopEvents::SkinShopLoaded, [this] { Lines.push_back("SkinShopLoaded"); });
    }
    std::vector<std::string> Lines;
};
REFLECT_TYPE(Journal, Corvane::Essence::Controller);

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Both objects exist as soon as the component does, before any binding runs. That lets Start
    // fill in the bundles first, and lets tests work on the instance that is bound.
    std::shared_ptr<SkinShopModel> Model = std::make_shared<SkinShopModel>();
    std::shared_ptr<SkinShopSettings> Settings = std::make_shared<SkinShopSettings>();

    // Searches the direct children of the root controller only and returns the first of a matching
    // type, or null. The pointer does not own the controller, so it is good only as long as the
    // context lives.
    template <class T>
    T* Find() const {
        for (const auto& child : RootController().Children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }

protected:
    void InstallBindings() override {
        BindInstance<SkinShopModel>(Model);
        BindInstance<SkinShopSettings>(Settings);
        BindController<SkinShopStateController>();
        BindController<Journal>();
    }
};

} // namespace SkinShopStateTests

namespace {
using namespace SkinShopStateTests;

class SkinShopStateTest : public StateFixture {
protected:
    void Start(std::vector<SkinShopBundleSettingsData> bundles) {
        object = Engine::GameObject::Create("Context");
        // The object stays inactive while the component is added, so that the bundles are in place
        // before activation and the following frame initialise the context.
        object->SetActive(false);
        context = object->AddComponent<Context>();
        context->Settings->Bundles = std::move(bundles);
        object->SetActive(true);
        Runtime->RunFrame();
        // A failed assertion here leaves Start only, not the calling test, and the journal pointer
        // is then not refreshed.
        ASSERT_TRUE(context->IsInitialized());
        journal = context->Find<Journal>();
    }
    SkinShopModel& Model() { return *context->Model; }
    void Loaded() { context->DispatchEvent(GameEvents::PlayerStateLoaded); }

    Engine::GameObject* object = nullptr;
    Context* context = nullptr;
    Journal* journal = nullptr;
};

} // namespace

TEST_F(SkinShopStateTest, AFreshStartWearsTheFirstHatOfTheAlwaysEquippedBundle) {
    // Both starting states are covered: the common bundle is built locked, the premium one
    // unlocked, and only common 0 is changed by the start-up rule.
    Start({Bundle(Common, 3, true, true), Bundle(Premium, 2, false)});
    ASSERT_TRUE(Model().IsInitialized()); // built before the player state loads
    Loaded();
    EXPECT_EQ(States(Model().GetSkinsData(Hat)), (std::vector<S>{S::Equipped, S::Locked, S::Locked, S::Unlocked, S::Unlocked}));
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"SkinShopLoaded"})); // skin 0 was made owned first
    EXPECT_TRUE(Log.Contains("worn: Hat0"));
}

TEST_F(SkinShopStateTest, TheAlwaysEquippedSetUpRespectsWhatWasStored) {
    struct Case {
        const char* Name;
        std::vector<SkinState> Stored; // common 0, 1, premium 0
        std::vector<SkinState> After;
    };
    // Common 0 is the hat of the always equipped bundle. It is raised to owned if it was locked,
    // but worn only if no other hat is: in the third row it goes from Locked to Owned while
    // premium 0 stays worn, in the fourth it goes from Owned to Equipped.
    const Case cases[] = {
        {"first stored worn", {S::Equipped, S::Locked, S::Unlocked}, {S::Equipped, S::Locked, S::Unlocked}},
        {"first owned, another worn", {S::Owned, S::Locked, S::Equipped}, {S::Owned, S::Locked, S::Equipped}},
        {"first locked, another worn", {S::Locked, S::Owned, S::Equipped}, {S::Owned, S::Owned, S::Equipped}},
        {"nothing worn", {S::Owned, S::Unlocked, S::Owned}, {S::Equipped, S::Unlocked, S::Owned}},
    };
    for (const Case& c : cases) {
        // A separate model writes the starting states to the store, so the context started below
        // finds them there.
        SkinShopModel stored;
        stored.Initialize({Bundle(Common, 2, true, true), Bundle(Premium, 1, false)});
        // Entries 0 and 1 go to common 0 and 1; entry 2 goes to premium 2 % 2 = 0.
        for (size_t i = 0; i < c.Stored.size(); ++i)
            stored.SetSkinState(Hat, i < 2 ? Common : Premium, static_cast<int>(i % 2), c.Stored[i]);
        stored.SaveState();

        Start({Bundle(Common, 2, true, true), Bundle(Premium, 1, false)});
        Loaded();
        EXPECT_EQ(States(Model().GetSkinsData(Hat)), c.After) << c.Name;
        EXPECT_EQ(Model().HasActiveSkin(Hat), true) << c.Name;
        // The next pass needs a new context over newly stored states. Until Start assigns them
        // again, the fixture's three pointers refer to destroyed objects.
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(SkinShopStateTest, TheRewardHatRuleUnlocksEquipsSignalsAndSaves) {
    Start({Bundle(Common, 4, true, true), Bundle(Premium, 2, false)});
    Loaded();
    // Drops the start-up line, so that the later comparison sees only what the claim caused.
    journal->Lines.clear();
    SkinShopModel& model = Model();
    // A feature offers a hat from its start index while one is locked, and claims it.
    const int startIndex = 2;
    ASSERT_TRUE(model.HasLockedSkins(Hat, Common));
    const int index = model.GetFirstLockedSkinIndex(Hat, Common, startIndex);
    ASSERT_EQ(index, 2);
    model.SetSkinUnlocked(Hat, Common, index);
    EXPECT_EQ(model.GetSkinState(Hat, Common, 2), S::Unlocked);
    model.SetActiveSkin(Hat, Common, index);
    context->DispatchEvent(SkinShopEvents::SkinChanged, Hat);

    // Hat 0 was worn since loading and falls back to Owned when hat 2 takes its place; hats 1 and
    // 3 are untouched.
    EXPECT_EQ(States(model.GetSkinsData(Hat, Common)), (std::vector<S>{S::Owned, S::Locked, S::Equipped, S::Locked}));
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"NewSkinCollected"}));
    EXPECT_EQ(model.LastUnlockedSkinIndex(), 2);
    // SkinChanged saved the document.
    SkinShopModel reloaded;
    // Stored entries are applied to skins that already exist, so the catalogue has to be built
    // before LoadState.
    reloaded.Initialize(context->Settings->Bundles);
    reloaded.LoadState();
    EXPECT_EQ(reloaded.ToJsonText(), model.ToJsonText());
    EXPECT_EQ(reloaded.GetActiveSkinIndex(Hat), 2);

    // The next claim from the same start index takes the next locked hat, then the probe ends.
    EXPECT_EQ(model.GetFirstLockedSkinIndex(Hat, Common, startIndex), 3);
    model.SetSkinUnlocked(Hat, Common, 3);
    model.SetActiveSkin(Hat, Common, 3);
    // Hat 2 is now owned and hat 3 worn, which leaves nothing locked from index 2 on.
    EXPECT_EQ(model.GetFirstLockedSkinIndex(Hat, Common, startIndex), -1);
    EXPECT_TRUE(model.HasLockedSkins(Hat, Common)); // hat 1 lies before the start index
}

TEST_F(SkinShopStateTest, UnlocksAndTheNextLevelSaveChangesMadeWithoutAnEvent) {
    Start({Bundle(Common, 3, true, true)});
    Loaded();
    // This text is the reference for showing that a change in memory alone does not reach the
    // store.
    const std::string before = StoredOnDisk(SkinShopModel::ShopStateKey);
    Model().SetSkinUnlocked(Hat, Common, 1);
    EXPECT_EQ(StoredOnDisk(SkinShopModel::ShopStateKey), before); // no save without an event
    context->DispatchEvent(SkinShopEvents::SkinUnlocked);
    EXPECT_EQ(StoredOnDisk(SkinShopModel::ShopStateKey), Model().ToJsonText());
    // A second change is needed here. Without it the stored text would already match, and the
    // check after the level event would prove nothing.
    Model().SetSkinUnlocked(Hat, Common, 2);
    context->DispatchEvent(LevelEvents::Next);
    EXPECT_EQ(StoredOnDisk(SkinShopModel::ShopStateKey), Model().ToJsonText());
}
