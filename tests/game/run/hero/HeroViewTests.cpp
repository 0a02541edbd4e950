/*
 * Exercises the hero's view on its own, with no controller or context behind it. The fixture
 * builds a body with a trigger capsule and a child model, but leaves the character unworn, so a
 * test that needs one calls SetCharacter itself. The trigger tests move the body and run frames
 * until physics reports contacts, then check what the view passes on. The others call the view
 * directly and read back the renderer, gun or particle state.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/ClipPlayer.h"
#include "game/run/guns/GunView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/data/ShaderProperties.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;

namespace {

class HeroViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero = Engine::GameObject::Create("Hero");
        // Inactive while the parts are added, so the view wakes with its body handle already set.
        hero->SetActive(false);
        body = hero->AddComponent<Engine::Rigidbody>();
        // A kinematic body is not pulled by gravity, so the hero stays where a test places him.
        body->SetKinematic(true);
        auto* capsule = hero->AddComponent<Engine::CapsuleCollider>();
        // With a trigger on the hero's side, a solid wall is reported as a trigger contact and
        // does not block him.
        capsule->SetTrigger(true);
        view = hero->AddComponent<HeroView>();
        view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
        Engine::GameObject* model = Engine::GameObject::Create("Model", &hero->GetTransform());
        renderer = model->AddComponent<Engine::MeshRenderer>(Engine::Material::Lit("Model", Engine::Color::White()));
        player = model->AddComponent<Engine::ClipPlayer>();
        hero->SetActive(true);
    }
    // Play on awake is switched off so that IsPlaying tells a test what the view itself started.
    Engine::ParticleSystem* Effect(const char* name, Engine::Transform& parent) {
        auto* system = Engine::GameObject::Create(name, &parent)->AddComponent<Engine::ParticleSystem>();
        system->Main.PlayOnAwake = false;
        return system;
    }

    Engine::Runtime runtime;
    Engine::GameObject* hero = nullptr;
    Engine::Rigidbody* body = nullptr;
    HeroView* view = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::ClipPlayer* player = nullptr;
};

} // namespace

TEST_F(HeroViewTest, ReportsEveryTriggerItEntersAndNothingWhenItLeaves) {
    std::vector<Engine::Collider*> entered;
    int gates = 0;
    view->Triggered.AddListener([&](Engine::Collider* const& collider) { entered.push_back(collider); });
    // Enter and exit add to the same counter, so a single zero at the end rules out both.
    view->OnGateTriggerEnter.AddListener([&](ChargeableGate* const&) { ++gates; });
    view->OnGateTriggerExit.AddListener([&](ChargeableGate* const&) { ++gates; });
    // A plain obstacle in the hero's way, found by the physics step.
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    // The wall stands where the hero already is, so they overlap from the first physics step.
    // Three frames must still give one report, not one for each frame.
    wall->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.5f, 0.0f));
    auto* box = wall->AddComponent<Engine::BoxCollider>();
    runtime.RunFrames(3);
    // Fatal on purpose: the next line reads the first element, which must exist.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], box);
    // Fifty units ahead the overlap is over. The count staying at 1 shows that leaving is not
    // reported through Triggered.
    body->SetPosition(Engine::Vector3(0.0f, 0.0f, 50.0f));
    runtime.RunFrames(3);
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_EQ(gates, 0);
}

TEST_F(HeroViewTest, MonsterAndGunGatesAreRelayedWithTheirGateAfterTriggered) {
    std::vector<std::string> journal;
    // The three listeners write to one journal, so the comparison checks the order between the
    // events as well as their number.
    view->Triggered.AddListener([&](Engine::Collider* const& collider) { journal.push_back("Triggered " + collider->GetGameObject().Name()); });
    view->OnGateTriggerEnter.AddListener([&](ChargeableGate* const& gate) { journal.push_back("Enter " + gate->GetGameObject().Name()); });
    view->OnGateTriggerExit.AddListener([&](ChargeableGate* const& gate) { journal.push_back("Exit " + gate->GetGameObject().Name()); });
    // The gates stand 10 units apart and the hero also stops halfway between them. At z = 10 he
    // enters the first gate, and at 15 he touches nothing, so its exit is logged before the second
    // gate is reached at 20.
    auto gate = [](const char* name, float z) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.5f, z));
        object->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
        return object;
    };
    MonsterGateView* monsterGate = gate("MonsterGate", 10.0f)->AddComponent<MonsterGateView>();
    GunGateView* gunGate = gate("GunGate", 20.0f)->AddComponent<GunGateView>();
    // A trigger without a gate component. It must yield Triggered alone, with no enter or exit,
    // which is why the expected list ends there.
    gate("Plain", 30.0f);
    for (float z : {10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f}) {
        body->SetPosition(Engine::Vector3(0.0f, 0.0f, z));
        runtime.RunFrames(2);
    }
    const std::vector<std::string> expected{"Triggered MonsterGate", "Enter MonsterGate", "Exit MonsterGate",
                                            "Triggered GunGate",     "Enter GunGate",     "Exit GunGate",
                                            "Triggered Plain"};
    EXPECT_EQ(journal, expected);
    (void)monsterGate;
    (void)gunGate;
}

TEST_F(HeroViewTest, TheFlashNeedsAWornCharacterAndResetViewClearsIt) {
    const int damage = ShaderProperties::Damage();
    Engine::MaterialPropertyBlock outside;
    // The value 0.4 is put on the renderer without the view's help. Had ResetView written to it,
    // the check would read 0, and had SetImpactEffect done so, 0.9.
    outside.SetFloat(damage, 0.4f);
    renderer->SetPropertyBlock(outside);
    view->ResetView();
    view->SetImpactEffect(0.9f);
    EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat(damage), 0.4f); // no character: untouched

    Engine::MaterialPropertyBlock block;
    // The view keeps working on the caller's block: the flash of 0.7 has to appear in this local
    // block as well as on the renderer. A caller must therefore keep the block alive while the
    // character is worn.
    view->SetCharacter(block, *renderer, *player);
    EXPECT_EQ(view->Renderer(), renderer);
    EXPECT_EQ(view->ClipPlayer(), player);
    view->SetImpactEffect(0.7f);
    EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat(damage), 0.7f);
    EXPECT_FLOAT_EQ(block.GetFloat(damage), 0.7f);
    view->ResetView();
    EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat(damage), 0.0f);
}

TEST_F(HeroViewTest, FindsItsFirstActiveGunAndTheGunFindsTheHero) {
    // Created ahead of the wanted gun, so a search that ignored the active state would return this
    // one. The monster's gun leaves the character flag at its default.
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", &hero->GetTransform());
    hidden->AddComponent<GunView>()->_isCharacterGun = true;
    hidden->SetActive(false);
    auto* gun = Engine::GameObject::Create("Gun", &hero->GetTransform())->AddComponent<GunView>();
    gun->_isCharacterGun = true;
    auto* monsterGun = Engine::GameObject::Create("MonsterGun", &hero->GetTransform())->AddComponent<GunView>();
    view->InitGunView();
    EXPECT_EQ(view->HeroGunView(), gun);
    // The view finds its gun at once in InitGunView, but the gun's own search for its owner is
    // checked only after a frame has run.
    runtime.RunFrame();
    EXPECT_EQ(gun->GunParentMonster.Get(), &hero->GetTransform());
    EXPECT_TRUE(gun->IsGunActive);
    // A monster's gun has no monster evolution above it here: no owner.
    EXPECT_EQ(monsterGun->GunParentMonster.Get(), nullptr);
}

TEST_F(HeroViewTest, TheGunUpgradeColoursItsDirectChildrenOnly) {
    // Three nested levels: the effect, its direct child and a grandchild, which marks where the
    // colouring has to stop.
    auto* effect = Effect("GunUpgrade", hero->GetTransform());
    auto* child = Effect("Sparks", effect->GetTransform());
    auto* grandchild = Effect("Deep", child->GetTransform());
    view->_gunUpgradeVFX = Engine::Handle<Engine::ParticleSystem>(effect);
    // Differs from the white that an untouched system starts with, so the grandchild still being
    // white proves it was skipped.
    const Engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    view->PlayGunUpgradeFX(2.5f, green);
    EXPECT_EQ(effect->Main.StartColor.Evaluate(0.0f), green);
    EXPECT_EQ(child->Main.StartColor.Evaluate(0.0f), green);
    EXPECT_EQ(grandchild->Main.StartColor.Evaluate(0.0f), Engine::Color::White());
    // The single number scales all three axes of the effect's own transform.
    EXPECT_EQ(effect->GetTransform().LocalScale(), Engine::Vector3(2.5f));
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());

    // A separate effect with a different scale, 1.25, so a mix-up with the gun upgrade's 2.5 would
    // show.
    auto* upgrade = Effect("Upgrade", hero->GetTransform());
    view->_upgradeFX = Engine::Handle<Engine::ParticleSystem>(upgrade);
    view->PlayUpgradeFX(1.25f);
    EXPECT_EQ(upgrade->GetTransform().LocalScale(), Engine::Vector3(1.25f));
    EXPECT_TRUE(upgrade->IsPlaying());
    view->PlayCollectGemFX(1.0f); // no gem effect set: nothing
}
