/*
 * Assembles objects that the real views can work on, by wiring their fields by hand. The particle
 * systems are created silent, and the orb and the chest start inactive, so what a test later finds
 * playing or visible was switched on by the code under test. Monsters go straight into the model's
 * squad, while the chest is returned for the caller to bind.
 */
#pragma once
// Squad monsters with orbs and a chest, built from bare components for the chest-ending tests.
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/OrbView.h"
#include "game/run/scenery/ChestView.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <string>

namespace BonusTest {

// With play on awake off, a system that is found playing must have been started explicitly.
inline Engine::ParticleSystem* QuietSystem(Engine::GameObject& object) {
    auto* system = object.AddComponent<Engine::ParticleSystem>();
    system->Main.PlayOnAwake = false;
    return system;
}

inline Engine::Handle<Engine::ParticleSystem> Effect(Engine::Transform& parent, const std::string& name) {
    return Engine::Handle<Engine::ParticleSystem>(QuietSystem(*Engine::GameObject::Create(name, &parent)));
}

// A squad monster at a place, with an orb of three effects; added to the model's squad.
inline Game::MonsterDataPtr AddSquadMonster(Game::GameModel& model, const Engine::Vector3& position,
                                            Game::MonsterState state = Game::MonsterState::Running) {
    // The squad's current size gives the name, so the first monster is \"Monster 0\" and the names
    // stay distinct while the squad only grows.
    Engine::GameObject* root = Engine::GameObject::Create("Monster " + std::to_string(model.SquadMonsters.size()));
    auto* body = root->AddComponent<Engine::Rigidbody>();
    // A kinematic body is not moved by forces or gravity, so the monster stays where it is put
    // while frames run.
    body->SetKinematic(true);
    auto* view = root->AddComponent<Game::MonsterView>();
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    Engine::GameObject* orbObject = Engine::GameObject::Create("Orb", &root->GetTransform());
    auto* orb = orbObject->AddComponent<Game::OrbView>();
    orb->ChargeFX = Effect(orbObject->GetTransform(), "Charge");
    orb->SphereFX = Effect(orbObject->GetTransform(), "Sphere");
    orb->NovaFX = Effect(orbObject->GetTransform(), "Nova");
    orb->SphereScale = 2.0f;
    orb->NovaScale = 3.0f;
    // Switched off once its effects are attached, so the orb has to be activated before it shows.
    orbObject->SetActive(false);
    view->SetOrb(orb);
    root->GetTransform().SetPosition(position);
    auto monsterModel = std::make_shared<Game::MonsterModel>(Game::MonsterType::BigYellow);
    monsterModel->State = state;
    // Small leaves room to grow, which is what makes the upgrade offer possible. A test that wants
    // none sets the size to Large afterwards.
    monsterModel->Size = Game::MonsterSize::Small;
    auto data = std::make_shared<Game::MonsterData>(Game::MonsterType::BigYellow, view, monsterModel);
    // The squad and the caller share one object, so a change made through the returned pointer is
    // seen by the controllers reading the model.
    model.SquadMonsters.push_back(data);
    return data;
}

// Works for monsters made by AddSquadMonster. With another kind of view the cast gives null, and
// it is dereferenced unchecked.
inline Game::OrbView& OrbOf(const Game::MonsterDataPtr& monster) {
    return *dynamic_cast<Game::MonsterView*>(monster->View())->Orb();
}

inline Game::ChestView* BuildChest(int fireworks) {
    Engine::GameObject* chest = Engine::GameObject::Create("Chest");
    // Inactive from the start, so a test that finds the chest active knows that the controller
    // showed it.
    chest->SetActive(false);
    auto* view = chest->AddComponent<Game::ChestView>();
    view->_openFX = Effect(chest->GetTransform(), "OpenFX");
    view->_gemsFountainFX = Effect(chest->GetTransform(), "GemsFountain");
    // A count of 0 leaves the list empty, which is the case of a chest without fireworks.
    for (int i = 0; i < fireworks; ++i) view->_fireworks.push_back(Effect(chest->GetTransform(), "Firework " + std::to_string(i)));
    return view;
}

} // namespace BonusTest
