/*
 * Checks how a skin provider sorts locked characters into prize lists by feature and hands them
 * out. The fixture builds a five-character roster and its model. The first test registers two
 * named services, builds the lists with Initialize and then claims characters until one list runs
 * dry. Services are registered and states set before Initialize, because the lists are made from
 * what it finds then. The second test holds the fake provider to empty answers.
 */
#include "framework/container/CorvaneException.h"
#include "game/features/characters/CharacterSkinProvider.h"
#include "tests/game/shell/state/StateFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// A feature known by its name alone. Handing the list to the base constructor is what registers
// it: the test adds it nowhere else, yet the provider finds it.
class NamedService : public BaseFeatureService {
public:
    NamedService(const std::shared_ptr<FeatureServicesList>& list, std::string name) : BaseFeatureService(list), _name(std::move(name)) {}
    std::string GetFeatureName() const override { return _name; }
    bool IsActive() const override { return true; }

private:
    std::string _name;
};

std::shared_ptr<CharacterSkinData> Character(std::vector<CharacterSkinUnlockType> types, const std::string& name) {
    auto data = std::make_shared<CharacterSkinData>();
    data->UnlockTypes = std::move(types);
    data->LoadableSprite().SetAssetPath("Assets/Resources/Sprites/Characters/" + name + ".png");
    return data;
}

class ProviderTest : public Game::Testing::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        using U = CharacterSkinUnlockType;
        // The position here is the index the tests expect: Boy 0, Girl 1, Ninja 2, Knight 3,
        // Pirate 4. The order of unlock types matters too, as the first one with a registered
        // feature decides the list.
        settings->Skins = {Character({U::Ads}, "Boy"), Character({U::Words}, "Girl"), Character({U::Missions, U::Words}, "Ninja"),
                           Character({U::Tournament}, "Knight"), Character({U::Words}, "Pirate")};
        model = std::make_shared<CharactersModel>(settings);
    }
    std::shared_ptr<CharactersSettings> settings = std::make_shared<CharactersSettings>();
    std::shared_ptr<FeatureServicesList> services = std::make_shared<FeatureServicesList>();
    std::shared_ptr<CharactersModel> model;
};

} // namespace

TEST_F(ProviderTest, ListsEachLockedCharacterUnderTheFirstFeatureThatCanGiveIt) {
    NamedService words(services, "Words");
    NamedService ads(services, "Ads");
    CharacterSkinProvider provider(settings, services, model);
    model->SetSkinState(4, CharacterSkinState::Unlocked); // owned already: listed nowhere
    provider.Initialize();
    // Ninja's Missions is no registered feature: Words. Knight's Tournament neither, and has no
    // other type: Ads.
    EXPECT_EQ(provider.Listed("Words"), (std::vector<int>{1, 2}));
    // Boy is an Ads character as well, but index 0 is the active one on a fresh model and so is
    // not listed.
    EXPECT_EQ(provider.Listed("Ads"), (std::vector<int>{3}));
    EXPECT_TRUE(provider.HasAvailableSkins("Words"));
    EXPECT_EQ(dynamic_cast<AssetReference*>(provider.GetLoadableSprite("Words"))->AssetName(), "Girl");

    // A claim takes the front of the list, so {1, 2} gives Girl first and Ninja on the next call.
    provider.ClaimSkin("Words");
    EXPECT_EQ(model->ActiveSkinIndex, 1);
    EXPECT_EQ(provider.Listed("Words"), (std::vector<int>{2})); // the active one leaves the lists
    provider.ClaimSkin("Words");
    EXPECT_FALSE(provider.HasAvailableSkins("Words"));
    EXPECT_EQ(provider.GetLoadableSprite("Words"), nullptr);
    provider.ClaimSkin("Words"); // nothing left: nothing happens
    EXPECT_EQ(model->ActiveSkinIndex, 2);
    // An empty list answers false, but a name without a registered service throws, even though
    // Knight has Tournament as its type.
    EXPECT_THROW(provider.HasAvailableSkins("Tournament"), Corvane::DataTypes::CorvaneException);
}

TEST_F(ProviderTest, TheFakeProviderNeverHasACharacter) {
    CharacterFakeSkinProvider fake;
    fake.Initialize();
    for (const char* name : {"Words", "Tournament", "Missions", "Ads", "Unknown"}) {
        EXPECT_FALSE(fake.HasAvailableSkins(name));
        EXPECT_EQ(fake.GetLoadableSprite(name), nullptr);
        EXPECT_EQ(fake.GetSkinSprite(name), nullptr);
    }
    fake.ClaimSkin("Words");
    EXPECT_EQ(model->ActiveSkinIndex, 0);
}
