/*
 * Sends colliders into a heal gate's field trigger, by direct calls and then by moving the hero
 * through it, and counts the HealGatePassed lines in the journal.
 */
#include "game/run/gates/TriggerComponent.h"
#include "tests/game/run/gates/GatesTestScene.h"

namespace Game::Tests {
namespace {

TEST_F(GatesTest, AHealGateRelaysEveryCrossingOfTheHeroAsHealGatePassed) {
    Initialize();
    HealGateView* gate = factory->Instantiate<HealGateView>();
    Load();
    TriggerComponent* field = gate->_fieldTrigger.Get();
    ASSERT_NE(field, nullptr);
    field->OnTriggerEnter(*heroCollider);
    // A second enter with no exit between them is relayed again.
    field->OnTriggerEnter(*heroCollider);
    Engine::GameObject* monster = Engine::GameObject::Create("Monster");
    monster->SetTag("Monster");
    field->OnTriggerEnter(*monster->AddComponent<Engine::SphereCollider>());
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"HealGatePassed", "HealGatePassed"}));
    // Through the physics: the hero's body running through the field.
    journal->Clear();
    hero->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    // The stops lie before, inside and past the field; several frames spent inside still give one
    // line.
    for (float z : {-2.0f, 0.0f, 2.0f}) {
        hero->GetTransform().SetPosition(Engine::Vector3(0.0f, 1.0f, z));
        Frames(3);
    }
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"HealGatePassed"}));
}

} // namespace
} // namespace Game::Tests
