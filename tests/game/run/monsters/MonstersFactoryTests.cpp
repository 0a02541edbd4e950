#include "engine/scene/LayerMask.h"
#include "game/run/monsters/MonsterLayers.h"
#include "tests/game/run/monsters/StandInMonsters.h"

#include <functional>
#include <stdexcept>

using namespace Game;

namespace {

class MonstersFactoryTest : public StandIn::StandInFixture {
protected:
    // Counts the root as well as its descendants at every depth, so a bare layer root gives 1 and
    // a root with one childless child gives 2.
    size_t Objects(Engine::Transform* root) {
        size_t count = 0;
        // Held in a std::function because the lambda calls itself by name, which an auto variable
        // would not allow.
        std::function<void(Engine::GameObject&)> walk = [&](Engine::GameObject& object) {
            ++count;
            for (const auto& child : object.Children()) walk(*child);
        };
        walk(root->GetGameObject());
        return count;
    }
    // Stops at the first object on another layer; an object without children is judged by its own
    // layer alone.
    bool AllOnLayer(Engine::GameObject& object, int layer) {
        if (object.Layer() != layer) return false;
        for (const auto& child : object.Children())
            if (!AllOnLayer(*child, layer)) return false;
        return true;
    }
};

const AnimationTrigger SixTriggers[] = {AnimationTrigger::Attack, AnimationTrigger::BattleCry, AnimationTrigger::Damage,
                                        AnimationTrigger::Dying,  AnimationTrigger::Idle,      AnimationTrigger::Running};

} // namespace

TEST_F(MonstersFactoryTest, BuildsAGoodMonsterWithThreeEvolutionsProjectileAndOrb) {
    Register();
    LoadDesign(MonsterType::Bat);
    MonsterDataPtr data = factory->CreateMonsterData(MonsterType::Bat, MonsterCategory::Good);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Type, MonsterType::Bat);
    EXPECT_EQ(data->Model()->Type, MonsterType::Bat);
    auto* view = dynamic_cast<MonsterView*>(data->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Name(), "Bat");
    EXPECT_EQ(view->GetTransform().Parent(), factory->GoodLayer());
    EXPECT_EQ(factory->GoodLayer()->GetGameObject().Name(), MonstersFactory::GoodLayerName);
    EXPECT_TRUE(AllOnLayer(view->GetGameObject(), MonsterLayers::Good()));
    EXPECT_EQ(Engine::LayerMask::LayerToName(MonsterLayers::Good()), "GoodMonsters");

    const MonsterSettingsData& design = monsters->GetMonsterData(MonsterType::Bat);
    // All three sizes are built up front under the container and stay inactive, so the factory
    // itself shows none of them.
    for (MonsterSize size : StandIn::Sizes) {
        MonsterEvolutionView* evolution = view->GetEvolution(size);
        ASSERT_NE(evolution, nullptr);
        EXPECT_EQ(evolution->GetTransform().Parent(), view->Container());
        EXPECT_FALSE(evolution->GetGameObject().ActiveSelf());
        ASSERT_NE(evolution->ClipAnimations(), nullptr);
        for (AnimationTrigger trigger : SixTriggers) EXPECT_TRUE(evolution->ClipAnimations()->HasAnimation(trigger));
        // Each clip at its design speed: Running is authored faster.
        const auto& running = design.GetEvolutionData(size)->GetAnimationData(MonsterAnimationType::Running);
        // Compared with the loaded design, not a fixed number, so retuning the speed in the
        // settings doesn't break the test.
        EXPECT_FLOAT_EQ(evolution->ClipAnimations()->GetAnimationData(AnimationTrigger::Running).Speed, running.Speed);
    }
    ASSERT_NE(view->Projectile(), nullptr);
    EXPECT_EQ(view->Projectile()->GetTransform().Parent(), &view->GetTransform());
    ASSERT_NE(view->Orb(), nullptr);
    EXPECT_EQ(view->Orb()->GetTransform().Parent(), &view->GetTransform());
}

TEST_F(MonstersFactoryTest, BuildsAnEnemyUnderTheBadRootWithoutAnOrb) {
    Register();
    LoadDesign(MonsterType::Cat);
    MonsterDataPtr data = factory->CreateMonsterData(MonsterType::Cat, MonsterCategory::Bad);
    auto* view = dynamic_cast<MonsterView*>(data->View());
    // An enemy hangs under the view handed to the factory's constructor.
    EXPECT_EQ(view->GetTransform().Parent(), &bad->GetTransform());
    EXPECT_EQ(view->Orb(), nullptr);
    EXPECT_TRUE(AllOnLayer(view->GetGameObject(), MonsterLayers::Bad()));
    // The boss is a bare evolution view without monster data. It carries the asset name of the
    // Large evolution, which the LoadDesign call above has already loaded.
    MonsterEvolutionView* boss = factory->CreateBossView(MonsterType::Cat, host->GetTransform());
    EXPECT_EQ(boss->GetGameObject().Name(),
              monsters->GetMonsterData(MonsterType::Cat).GetEvolutionData(MonsterSize::Large)->PrefabReference().AssetName());
}

// One row of the refusal table. Missing is a function because the table is built before a fixture
// has loaded the settings that hold the paths; a null one leaves every path registered.
struct Refusal {
    const char* Name;
    MonsterType Type;
    MonsterCategory Category;
    // A path registered nothing at: the template or clip that is then not loaded.
    std::function<std::string(const MonstersSettings&, const ProjectilesSettings&, const OrbsSettings&)> Missing;
    const char* Expected; // part of the message (the type's name is always there)
};
// GoogleTest finds this by argument lookup and prints the row's name in its output, where it would
// otherwise dump the struct's bytes.
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.Name; }

class MonstersFactoryRefusalTest : public MonstersFactoryTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MonstersFactoryRefusalTest, NamesTheTypeAndThePathAndBuildsNothing) {
    const Refusal& refusal = GetParam();
    const std::string missing = refusal.Missing ? refusal.Missing(*monsters, *projectiles, *orbs) : "";
    Register(missing);
    // Unknown and values outside the enum have no design to load, so they go to the factory
    // directly.
    if (refusal.Type != MonsterType::Unknown && IsDefined(refusal.Type)) {
        try {
            LoadDesign(refusal.Type);
        } catch (const std::out_of_range&) {
            // A type without a design has nothing to load.
        }
    }
    // Counted after loading and just before the call, so a difference later can only come from the
    // factory.
    const size_t good = Objects(factory->GoodLayer());
    const size_t enemies = Objects(factory->BadLayer());
    Engine::LogCapture log;
    try {
        factory->CreateMonsterData(refusal.Type, refusal.Category);
        // FAIL returns from the test, so the counts below are compared only once a logic_error has
        // been caught. An exception of another kind leaves the test and fails it.
        FAIL() << "built " << refusal.Name;
    } catch (const std::logic_error& error) {
        // std::out_of_range is a logic_error too, so a plain lookup error would also land here;
        // the two message checks tell it from a proper refusal.
        const std::string message = error.what();
        EXPECT_NE(message.find(ToString(refusal.Type)), std::string::npos) << message;
        EXPECT_NE(message.find(refusal.Expected), std::string::npos) << message;
    }
    EXPECT_EQ(Objects(factory->GoodLayer()), good);
    EXPECT_EQ(Objects(factory->BadLayer()), enemies);
}

namespace {

// The path is dereferenced without a check, so the Dog design must name a Large template. DieClip
// below relies on the same for its clip.
std::string LargeTemplate(const MonstersSettings& m, const ProjectilesSettings&, const OrbsSettings&) {
    return *m.GetMonsterData(MonsterType::Dog).GetEvolutionData(MonsterSize::Large)->PrefabReference().GetAssetPath();
}
std::string DieClip(const MonstersSettings& m, const ProjectilesSettings&, const OrbsSettings&) {
    return *m.GetMonsterData(MonsterType::Dog)
                .GetEvolutionData(MonsterSize::Medium)
                ->GetAnimationData(MonsterAnimationType::Die)
                .AnimationReference.GetAssetPath();
}
std::string MonsterTemplate(const MonstersSettings& m, const ProjectilesSettings&, const OrbsSettings&) {
    return m.MonsterPrefab.Name;
}
// Follows the projectile type that the Dog design names, so the path stays right if the settings
// give Dog another projectile.
std::string HitEffect(const MonstersSettings& m, const ProjectilesSettings& p, const OrbsSettings&) {
    return p.GetData(m.GetMonsterData(MonsterType::Dog).ProjectileType).HitPrefab().Name;
}
std::string NovaEffect(const MonstersSettings& m, const ProjectilesSettings&, const OrbsSettings& o) {
    return o.GetData(m.GetMonsterData(MonsterType::Dog).OrbitType).NovaPrefab().Name;
}

} // namespace

// The last argument makes each row's name part of the test's name, so names must be unique and
// hold only letters, digits or underscores. OrbEffect has to be a Good monster, since a Bad one is
// built without an orb.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonstersFactoryRefusalTest,
    ::testing::Values(Refusal{"Unknown", MonsterType::Unknown, MonsterCategory::Good, nullptr, "unknown"},
                      Refusal{"OutOfRange", static_cast<MonsterType>(999), MonsterCategory::Bad, nullptr, "unknown"},
                      // The special set is read only in development builds (not initialised here).
                      Refusal{"NoDesign", MonsterType::Shellgun, MonsterCategory::Good, nullptr, "no design"},
                      Refusal{"EvolutionTemplate", MonsterType::Dog, MonsterCategory::Bad, LargeTemplate, "Monsters/Dog/DogLarge"},
                      Refusal{"Clip", MonsterType::Dog, MonsterCategory::Good, DieClip, "DogMedium_Die"},
                      Refusal{"MonsterTemplate", MonsterType::Dog, MonsterCategory::Good, MonsterTemplate, "Monsters/Monster"},
                      Refusal{"ProjectileEffect", MonsterType::Dog, MonsterCategory::Bad, HitEffect, "Hit"},
                      Refusal{"OrbEffect", MonsterType::Dog, MonsterCategory::Good, NovaEffect, "Nova"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The same missing path that refuses a good Dog in the OrbEffect row must not stop a bad one.
TEST_F(MonstersFactoryTest, AnEnemyNeedsNoOrb) {
    Register(NovaEffect(*monsters, *projectiles, *orbs));
    LoadDesign(MonsterType::Dog);
    EXPECT_NO_THROW(factory->CreateMonsterData(MonsterType::Dog, MonsterCategory::Bad));
}
