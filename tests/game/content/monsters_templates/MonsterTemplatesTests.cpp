/*
 * Builds complete monsters, projectile effects and guns from registered templates and checks that
 * the game's views find everything they need on them. The settings are loaded once and shared,
 * while content and templates are registered anew for each test that uses them and reset
 * afterwards. The parameterised suite runs once for each design: it registers, loads that design's
 * assets over a few frames, lets the factory create the monster and walks through its three sizes.
 * Separate tests cover projectile trails and the recoil of a gun.
 */
#include "engine/app/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters/MonsterContent.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/content/monsters_templates/MonsterTemplates.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/run/monsters/OrbView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;

namespace {

struct Authored {
    // Filled by its own initialiser, so it is ready before the loads that read from it.
    Game::Settings::MemorySettingsSource Source = SettingsTest::AuthoredSettings();
    std::shared_ptr<MonstersSettings> Monsters;
    std::shared_ptr<MonstersServiceSettings> Service;
    std::shared_ptr<ProjectilesSettings> Projectiles;
    std::shared_ptr<OrbsSettings> Orbs;
    std::vector<std::shared_ptr<MonsterSettingsData>> Designs;
};

// Loads the settings on the first call and returns the same object from then on. That call may
// come before any test runs, because the list of test parameters is built from these designs.
const Authored& AuthoredMonsters() {
    static const Authored authored = [] {
        Authored a;
        Game::Settings::SettingsReport report;
        a.Monsters = SettingsTest::LoadOne<MonstersSettings>(a.Source, report);
        a.Service = SettingsTest::LoadOne<MonstersServiceSettings>(a.Source, report);
        a.Projectiles = SettingsTest::LoadOne<ProjectilesSettings>(a.Source, report);
        a.Orbs = SettingsTest::LoadOne<OrbsSettings>(a.Source, report);
        a.Monsters->Initialize(true, &a.Source);
        a.Designs = AllMonsterDesigns(*a.Monsters, &a.Source);
        return a;
    }();
    return authored;
}

// Ascending, as the height check needs: each size is compared with the one before.
constexpr MonsterSize Sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};
// Pairs each clip type with the trigger that plays it. The names agree except for Die, whose
// trigger is Dying.
constexpr std::pair<MonsterAnimationType, AnimationTrigger> Clips[] = {
    {MonsterAnimationType::Attack, AnimationTrigger::Attack}, {MonsterAnimationType::BattleCry, AnimationTrigger::BattleCry},
    {MonsterAnimationType::Damage, AnimationTrigger::Damage}, {MonsterAnimationType::Die, AnimationTrigger::Dying},
    {MonsterAnimationType::Idle, AnimationTrigger::Idle},     {MonsterAnimationType::Running, AnimationTrigger::Running}};

// Loading an asset is a coroutine, and a coroutine needs a component to run on. This one exists
// only to be that component.
class Holder : public Engine::Behaviour<Holder> {
public:
    // Starts the load without waiting for it. Frames have to run before the asset can be relied
    // on, and the asset must outlive its load.
    void Hold(ILoadableAsset& asset) { StartCoroutine(asset.LoadAsync()); }
};

// Each design's monster, built from the registered content as the level does it.
class EveryDesignTest : public ::testing::TestWithParam<MonsterType> {
protected:
    // The order matters. Content and templates are registered before the loads that look for them,
    // and the loads get a few frames to finish before a test asks the factory for a monster.
    void SetUp() override {
        const Authored& a = AuthoredMonsters();
        RegisterMonsterContent(a.Designs, *a.Service);
        RegisterMonsterTemplates(a.Designs, *a.Monsters, *a.Projectiles, *a.Orbs);
        Engine::GameObject* root = Engine::GameObject::Create("Monsters");
        bad = Engine::GameObject::Create("Bad", &root->GetTransform())->AddComponent<MonstersBadView>();
        auto* level = Engine::GameObject::Create("Level", &root->GetTransform())->AddComponent<LevelView>();
        factory = std::make_unique<MonstersFactory>(*level, *bad, a.Monsters, a.Projectiles, a.Orbs);
        auto* holder = Engine::GameObject::Create("Loader")->AddComponent<Holder>();
        // Loads only what the design under test lists, so its own list has to be enough to build
        // its monster.
        for (ILoadableAsset* asset : a.Monsters->GetMonsterData(GetParam()).GetLoadableAssets()) holder->Hold(*asset);
        runtime.RunFrames(3);
    }
    void TearDown() override { Engine::Resources::Reset(); }

    // Declared first and therefore destroyed last, so the factory goes before the runtime that
    // holds the scene objects it was given.
    Engine::Runtime runtime;
    MonstersBadView* bad = nullptr;
    std::unique_ptr<MonstersFactory> factory;
};

// These types become the suite's parameters, in the order of the designs.
std::vector<MonsterType> AllTypes() {
    std::vector<MonsterType> types;
    for (const auto& design : AuthoredMonsters().Designs) types.push_back(design->Type);
    return types;
}

} // namespace

// Guards the suite below. Its parameters come from the same list, so a missing design would leave
// out a test instead of failing one.
TEST(MonsterTemplates, EveryMonsterTypeHasADesign) { EXPECT_EQ(AllTypes().size(), 38u); }

TEST_P(EveryDesignTest, BuildsThreeEvolutionsWithTheirClipsColliderMarkersAndGuns) {
    const MonsterType type = GetParam();
    MonsterDataPtr data = factory->CreateMonsterData(type, MonsterCategory::Good);
    // The data gives out its view as a more general type. The cast yields null if the factory
    // attached some other kind of view.
    auto* view = dynamic_cast<MonsterView*>(data->View());
    ASSERT_NE(view, nullptr);
    float lastHeight = 0.0f;
    for (MonsterSize size : Sizes) {
        SCOPED_TRACE(ToString(size));
        // Switches the size on the same view, so the active evolution has to be fetched again on
        // every pass.
        view->SetSize(size);
        MonsterEvolutionView* evolution = view->ActiveView();
        ASSERT_NE(evolution, nullptr);
        ClipAnimationController* table = evolution->ClipAnimations();
        ASSERT_NE(table, nullptr);
        for (const auto& [clipType, trigger] : Clips) {
            ASSERT_TRUE(table->HasAnimation(trigger)) << ToString(trigger);
            // The expected length is worked out from both clip type and size, which ties the
            // trigger to the clip it should play.
            EXPECT_FLOAT_EQ(table->GetAnimationData(trigger).AnimationClip->Length(), MonsterClipLength(clipType, size))
                << ToString(clipType);
        }
        EXPECT_GT(evolution->ColliderRadius(), 0.0f);
        // The view's collider has to take on the radius of the evolution that is now active, not
        // keep that of the size before.
        EXPECT_FLOAT_EQ(view->Collider()->Radius(), evolution->ColliderRadius());
        ASSERT_NE(evolution->HeadPoint(), nullptr);
        ASSERT_NE(evolution->ShotPoint(), nullptr);
        // Measured from the evolution's own position, so the result does not depend on where the
        // monster stands.
        const float height = evolution->HeadPoint()->Position().y - evolution->GetTransform().Position().y;
        EXPECT_GT(height, 0.0f) << "the head marker stands above the feet";
        EXPECT_GT(height, lastHeight) << "each evolution stands taller than the last";
        lastHeight = height;
        const auto guns = evolution->GunViewsList();
        ASSERT_FALSE(guns.empty());
        for (GunView* gun : guns) {
            // Two separate enums compared by number: the gun sizes must keep the same order as the
            // monster sizes.
            EXPECT_EQ(static_cast<int>(gun->GetGunSize()), static_cast<int>(size));
            EXPECT_NE(gun->ProjectileOrigin(), nullptr);
        }
        // Every clip plays on the rig.
        for (const auto& [clipType, trigger] : Clips) EXPECT_NO_THROW(view->PlayAnimation(trigger)) << ToString(trigger);
    }
    ASSERT_NE(view->Projectile(), nullptr);
    EXPECT_NE(view->Projectile()->ProjectileFX.Get(), nullptr);
    EXPECT_NE(view->Projectile()->HitFX.Get(), nullptr);
    EXPECT_NE(view->Projectile()->FlashFX.Get(), nullptr);
    // The trail travels with the shot, outside the effect.
    EXPECT_FALSE(view->Projectile()->ProjectileSystems().empty());
    ASSERT_NE(view->Orb(), nullptr);
    EXPECT_NE(view->Orb()->SphereFX.Get(), nullptr);
    // Lets the finished monster live through two frames, so that trouble in its updates shows up
    // here as well.
    runtime.RunFrames(2);
}

// Names each test after its monster type, so a failure shows the type and not an index. GoogleTest
// needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Designs, EveryDesignTest, ::testing::ValuesIn(AllTypes()),
                         [](const auto& info) { return ToString(info.param); });

TEST(MonsterTemplates, ProjectileTrailsAreDetachable) {
    Engine::Runtime runtime;
    const Authored& a = AuthoredMonsters();
    // Only the templates are registered, because this test loads no clips or sprites.
    RegisterMonsterTemplates(a.Designs, *a.Monsters, *a.Projectiles, *a.Orbs);
    size_t trails = 0;
    for (const auto& data : a.Projectiles->ProjectilesData()) {
        auto effect = Engine::Resources::Load<Engine::GameObject>(data->ProjectilePrefab().Name);
        ASSERT_NE(effect, nullptr) << data->ProjectilePrefab().Name;
        // The true argument includes inactive children in the search, so a trail that is switched
        // off is counted too.
        trails += effect->GetComponentsInChildren<DetachableComponent>(true).size();
    }
    // The count runs over all projectiles together, so a single one without a trail does not fail
    // the test.
    EXPECT_GT(trails, 0u);
    Engine::Resources::Reset();
}

TEST(MonsterTemplates, AShotKicksTheBarrelBackAndItReturns) {
    Engine::Runtime runtime;
    Engine::GameObject* mount = Engine::GameObject::Create("Mount");
    BuildGun(GunSize::Medium, *mount);
    auto* gun = mount->GetComponentInChildren<GunView>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetGunSize(), GunSize::Medium);
    Engine::Transform* barrel = nullptr;
    // Looks only at the gun's direct children. If none is called Barrel, the pointer stays null
    // and the ASSERT below ends the test.
    for (const auto& child : gun->GetGameObject().Children())
        if (child->Name() == "Barrel") barrel = &child->GetTransform();
    ASSERT_NE(barrel, nullptr);
    // Gives the new gun two frames before its rest position is read, so anything it sets up at the
    // start is already done.
    runtime.RunFrames(2);
    const float rest = barrel->LocalPosition().z;
    gun->PlayRecallAnim();
    runtime.RunFrames(2);
    // Two frames after the shot the barrel must be more than 0.01 behind its rest position along
    // z, a gap well above the 0.001 allowed for its return below.
    EXPECT_LT(barrel->LocalPosition().z, rest - 0.01f);
    runtime.RunFrames(30);
    EXPECT_NEAR(barrel->LocalPosition().z, rest, 1e-3f);
}
