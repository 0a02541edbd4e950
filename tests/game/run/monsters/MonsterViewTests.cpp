/*
 * Monsters are built by the shared fixture and driven through their view alone, with no controller
 * involved. The tests change size, shader properties, projectile, orb and guns, then read the
 * engine components underneath to see what reached them. ResetView is the common thread: whatever
 * a monster picked up during play has to be gone before it is used again. The boss test wires its
 * view by hand, since it needs only one ragdoll body and a clip player.
 */
#include "engine/math/Rotation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/extensions/scene/TransformExtensions.h"
#include "game/run/monsters/BossView.h"
#include "game/shell/data/ShaderProperties.h"
#include "tests/game/run/monsters/StandInMonsters.h"

#include <stdexcept>

using namespace Game;

namespace {

class MonsterViewTest : public StandIn::StandInFixture {};

// A missing system counts as not playing, so an expectation of silence alone does not prove that
// the system exists.
bool Playing(Engine::ParticleSystem* system) { return system && system->IsPlaying(); }

} // namespace

TEST_F(MonsterViewTest, SetSizeShowsOneEvolutionAndFitsTheCapsule) {
    MonsterView& view = Build(MonsterType::Bat, MonsterCategory::Good);
    ASSERT_EQ(view.Evolutions().size(), 3u);
    // A built monster starts with each evolution hidden; nothing is visible until the first
    // SetSize.
    for (MonsterEvolutionView* evolution : view.Evolutions()) EXPECT_FALSE(evolution->GetGameObject().ActiveSelf());
    EXPECT_EQ(view.ActiveView(), nullptr);

    // Before any evolution is shown: only activates the new one.
    view.SetSize(MonsterSize::Medium);
    MonsterEvolutionView* medium = view.GetEvolution(MonsterSize::Medium);
    EXPECT_EQ(view.ActiveView(), medium);
    EXPECT_TRUE(medium->GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(view.Collider()->Radius(), StandIn::Radius(MonsterSize::Medium));

    view.PlayAnimation(AnimationTrigger::Idle);
    EXPECT_TRUE(medium->ClipPlayer()->IsPlaying());
    // The same size again: hidden and shown again, its animation stopped.
    view.SetSize(MonsterSize::Medium);
    EXPECT_TRUE(medium->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(medium->ClipPlayer()->IsPlaying());

    view.PlayAnimation(AnimationTrigger::Running);
    view.SetSize(MonsterSize::Large);
    EXPECT_FALSE(medium->GetGameObject().ActiveSelf());
    // The clip of the evolution being left is stopped as well as hidden, so it does not resume by
    // itself when that size returns.
    EXPECT_FALSE(medium->ClipPlayer()->IsPlaying());
    EXPECT_EQ(view.ActiveView(), view.GetEvolution(MonsterSize::Large));
    EXPECT_FLOAT_EQ(view.Collider()->Radius(), StandIn::Radius(MonsterSize::Large));
    EXPECT_EQ(view.GetHeadPoint(), view.GetEvolution(MonsterSize::Large)->HeadPoint());
}

TEST_F(MonsterViewTest, SizeSetUpErrorsNameTheMonster) {
    Engine::GameObject* object = Engine::GameObject::Create("Lonely");
    auto* view = object->AddComponent<MonsterView>();
    try {
        // The object has a view but no evolutions. The error must carry the object's name, as the
        // size alone would not show which monster was set up wrongly.
        view->SetSize(MonsterSize::Small);
        FAIL() << "a size never added was shown";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("[Lonely]"), std::string::npos) << error.what();
    }
    // With no size shown there is no clip player to use, and that is an error rather than a silent
    // return.
    EXPECT_THROW(view->PlayAnimation(AnimationTrigger::Idle), std::logic_error);
    MonsterView& built = Build(MonsterType::Cat, MonsterCategory::Bad);
    try {
        built.AddEvolution(*built.GetEvolution(MonsterSize::Small), MonsterSize::Small);
        FAIL() << "a size was added twice";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("[Cat]"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Small"), std::string::npos) << error.what();
    }
    // The refused addition leaves the three evolutions as they were.
    EXPECT_EQ(built.Evolutions().size(), 3u);
}

TEST_F(MonsterViewTest, PropertyBlocksGoToTheActiveRendererAndResetViewUndoesThem) {
    MonsterView& view = Build(MonsterType::Bat, MonsterCategory::Good);
    view.SetSize(MonsterSize::Small);
    Engine::Renderer* small = view.ActiveView()->MeshRenderer();
    // This changes only the block held by the view; the renderer sees the value after
    // ApplyPropertyBlock.
    view.GetPropertyBlock().SetFloat(ShaderProperties::Damage(), 0.7f);
    view.ApplyPropertyBlock();
    EXPECT_FLOAT_EQ(small->PropertyBlock().GetFloat(ShaderProperties::Damage()), 0.7f);
    // The view keeps one block: after a size change it goes to the new evolution.
    view.SetSize(MonsterSize::Large);
    view.GetPropertyBlock().SetFloat(ShaderProperties::Highlight(), 0.4f);
    view.ApplyPropertyBlock();
    Engine::Renderer* large = view.ActiveView()->MeshRenderer();
    // Damage was set while the small evolution was shown, yet it arrives here together with
    // Highlight, because the block survives the size change.
    EXPECT_FLOAT_EQ(large->PropertyBlock().GetFloat(ShaderProperties::Damage()), 0.7f);
    EXPECT_FLOAT_EQ(large->PropertyBlock().GetFloat(ShaderProperties::Highlight()), 0.4f);

    // Scale and activity are put out of their defaults first, so that the reset has something to
    // restore.
    view.SetScale(1.8f);
    view.GetGameObject().SetActive(false);
    view.ResetView();
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);
    // The small evolution is no longer the active one, so this shows that the reset clears the
    // renderers of hidden evolutions too.
    EXPECT_FALSE(small->PropertyBlock().HasProperty(ShaderProperties::Damage()));
    EXPECT_FALSE(large->PropertyBlock().HasProperty(ShaderProperties::Highlight()));
}

TEST_F(MonsterViewTest, ProjectileStopLeavesTrailsRunningAndClearStopsThem) {
    MonsterView& view = Build(MonsterType::Bat, MonsterCategory::Bad);
    ProjectileView* projectile = view.Projectile();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(view.Orb(), nullptr); // enemies have no orb
    // The trail was lifted out of the effect, directly under the moving part; the spark stays.
    ASSERT_EQ(projectile->ProjectileSystems().size(), 1u);
    Engine::ParticleSystem* trail = projectile->ProjectileSystems()[0].Get();
    EXPECT_EQ(trail->GetTransform().Parent(), projectile->ProjectileTransform());
    // The local offset is still -0.2 after the trail has been moved to its new parent.
    EXPECT_FLOAT_EQ(trail->GetTransform().LocalPosition().z, -0.2f);
    Engine::ParticleSystem* effect = projectile->ProjectileFX.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), projectile->ProjectileTransform());
    EXPECT_NE(effect->GetGameObject().GetComponentInChildren<Engine::ParticleSystem>(true), nullptr);

    projectile->Play();
    EXPECT_TRUE(Playing(effect));
    EXPECT_TRUE(Playing(trail));
    projectile->Stop();
    // Stop switches off the whole effect object. The trail keeps playing only because it is the
    // effect's sibling; as its child it would be switched off with it.
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Playing(trail));
    // Started here so that the reset below has a running hit effect to stop.
    projectile->HitFX->Play();
    // An enemy's reset clears the projectile only.
    view.ResetView();
    EXPECT_FALSE(Playing(trail));
    EXPECT_FALSE(Playing(projectile->HitFX.Get()));
}

TEST_F(MonsterViewTest, AProjectileTrailDrawsOnlyWhileTheShotFlies) {
    Engine::RenderSystem::Current();
    MonsterView& view = Build(MonsterType::Bat, MonsterCategory::Good);
    view.SetSize(MonsterSize::Small);
    ProjectileView* projectile = view.Projectile();
    ASSERT_NE(projectile, nullptr);
    ASSERT_EQ(projectile->ProjectileSystems().size(), 1u);
    auto* trail = projectile->ProjectileSystems()[0]->GetGameObject().GetComponent<Engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // Each step moves the object 0.5 along z and then runs a frame, so the trail can sample the
    // new place. Ten steps cover 5 units.
    auto runAlong = [&](Engine::Transform& moved, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            moved.SetPosition(moved.Position() + Engine::Vector3(0.0f, 0.0f, 0.5f));
            runtime.RunFrame();
        }
    };

    // The monster runs with its projectile idle at its side: no streak behind it.
    runAlong(view.GetTransform(), 10);
    // The trail was carried along for 5 units, so a count of 0 means that it was not emitting, not
    // that it stood still.
    EXPECT_EQ(trail->PositionCount(), 0);

    // A shot in flight draws; once stopped, what it drew stays to fade and nothing is added.
    projectile->Play();
    runAlong(*projectile->ProjectileTransform(), 5);
    const int drawn = trail->PositionCount();
    // A visible streak needs at least two points. The exact number is kept in a variable because
    // it depends on how the renderer spaces them.
    EXPECT_GE(drawn, 2);
    projectile->Stop();
    EXPECT_FALSE(trail->Emitting);
    // A jump of 5 units would surely add a point if the trail were still emitting. The count may
    // fall, as old points fade, but must not rise.
    projectile->ProjectileTransform()->SetPosition(projectile->ProjectileTransform()->Position() + Engine::Vector3(0.0f, 0.0f, 5.0f));
    runtime.RunFrame();
    EXPECT_LE(trail->PositionCount(), drawn);

    // The next shot starts afresh at the muzzle instead of joining the last one.
    projectile->ProjectileTransform()->SetLocalPosition(Engine::Vector3(0.0f));
    projectile->Play();
    EXPECT_TRUE(trail->Emitting);
    // Checked before any frame runs, so it is Play itself that drops the old points.
    EXPECT_EQ(trail->PositionCount(), 0);

    // A reset empties the trail and leaves it off.
    runAlong(*projectile->ProjectileTransform(), 3);
    view.ResetView();
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_FALSE(trail->Emitting);
}

TEST_F(MonsterViewTest, OrbClearPutsEveryEffectBackToItsBuiltScale) {
    MonsterView& view = Build(MonsterType::Bat, MonsterCategory::Good);
    OrbView* orb = view.Orb();
    ASSERT_NE(orb, nullptr);
    EXPECT_FALSE(orb->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(orb->SphereScale, 1.0f);
    orb->GetGameObject().SetActive(true);
    orb->SphereFX->Play();
    // One effect is enlarged and the other shrunk, so the reset is tested in both directions.
    Corvane::Extensions::TransformExtensions::SetScale(orb->SphereFX->GetTransform(), 2.5f);
    Corvane::Extensions::TransformExtensions::SetScale(orb->ChargeFX->GetTransform(), 0.2f);
    view.ResetView();
    EXPECT_FALSE(orb->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Playing(orb->SphereFX.Get()));
    // The expected value is the scale stored when the orb was built, not a fixed 1, so an orb
    // built at another size also returns to its own.
    EXPECT_FLOAT_EQ(orb->SphereFX->GetTransform().LocalScale().y, orb->SphereScale);
    EXPECT_FLOAT_EQ(orb->ChargeFX->GetTransform().LocalScale().x, orb->ChargeScale);
}

TEST_F(MonsterViewTest, GunsAndSignals) {
    MonsterView& view = Build(MonsterType::Bat, MonsterCategory::Good);
    view.SetSize(MonsterSize::Small);
    // A frame is run first, and the gun's state and its link to the monster are read only after
    // it.
    runtime.RunFrame();
    GunView* gun = view.ActiveView()->GunViewsList().at(0);
    EXPECT_TRUE(gun->IsGunActive);
    // The gun's parent is the transform of the shown evolution, not that of the monster's root.
    EXPECT_EQ(gun->GunParentMonster.Get(), &view.ActiveView()->GetTransform());
    view.DeactivateAllGuns();
    EXPECT_FALSE(gun->IsGunActive);

    int revived = 0;
    view.Revive.AddListener([&] { ++revived; });
    view.DispatchRevive();
    // Listeners are called inside DispatchRevive, so no frame is needed before the check.
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(view.IsBoss());
}

TEST(BossView, TheRagdollGoesBackToItsCachedPoseOnlyWhenItWasOn) {
    // This test does not use the fixture, so it needs its own runtime, created before the first
    // object.
    Engine::Runtime runtime;
    Engine::GameObject* boss = Engine::GameObject::Create("Boss");
    auto* view = boss->AddComponent<BossView>();
    auto* player = boss->AddComponent<Engine::ClipPlayer>();
    view->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(player);
    Engine::GameObject* chest = Engine::GameObject::Create("Chest", &boss->GetTransform());
    chest->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 1.0f, 0.0f));
    chest->AddComponent<Engine::SphereCollider>();
    auto* body = chest->AddComponent<Engine::Rigidbody>();
    view->_ragdollBodies = {Engine::Handle<Engine::Rigidbody>(body)};
    // The bodies must be listed and in their resting pose by now, because this call stores where
    // they are: y = 1 for the chest.
    view->CacheRagdollPositions();

    // Moved away from the cached height, so that a restored pose (1) can be told from an untouched
    // one (3).
    chest->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 3.0f, 0.0f));
    view->SetRagdollEnabled(false); // never on: the body stays where it is
    EXPECT_FLOAT_EQ(chest->GetTransform().LocalPosition().y, 3.0f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(player->IsEnabled());

    view->SetRagdollEnabled(true);
    // With the ragdoll on, physics moves the body, so the clip player is disabled; otherwise both
    // would drive the same transforms.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FALSE(player->IsEnabled());
    view->SetRagdollEnabled(false);
    // Switching off after a real ragdoll restores the cached height of 1 in place of 3, and the
    // animation takes over again.
    EXPECT_FLOAT_EQ(chest->GetTransform().LocalPosition().y, 1.0f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(player->IsEnabled());
}
