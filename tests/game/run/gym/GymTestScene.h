/*
 * Each builder creates a game object, adds the components the gym controllers touch and fills the
 * view's handles by hand, then returns a pointer that the tests use but do not delete. PositionOf
 * and BodyOf go back through the monster's view to its rigidbody, so the tests read and move the
 * same body as the controllers. ExpectNear compares such positions with a small tolerance.
 */
#pragma once
// Monsters, stages and a hero body from bare components for the gym tests.
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/run/hero/HeroView.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace GymTest {

// The view, the model and the data object that ties them are made here, but the monster is put in
// no list: the caller adds it to the team or squad.
inline Game::MonsterDataPtr MakeMonster(const std::string& name, Game::MonsterState state = Game::MonsterState::Idle) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    auto* body = root->AddComponent<Engine::Rigidbody>();
    // A kinematic body is not moved by gravity or contacts, so its position changes only when code
    // sets it.
    body->SetKinematic(true);
    auto* view = root->AddComponent<Game::MonsterView>();
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    // One child per size, since a size change needs an evolution to switch to. They start
    // inactive, and no size is shown until one is set.
    for (Game::MonsterSize size : {Game::MonsterSize::Small, Game::MonsterSize::Medium, Game::MonsterSize::Large}) {
        Engine::GameObject* evolution = Engine::GameObject::Create(Game::ToString(size), &root->GetTransform());
        evolution->SetActive(false);
        view->AddEvolution(*evolution->AddComponent<Game::MonsterEvolutionView>(), size);
    }
    auto model = std::make_shared<Game::MonsterModel>(Game::MonsterType::BigYellow);
    model->State = state;
    model->Size = Game::MonsterSize::Large; // so a placement that forgets the size shows
    return std::make_shared<Game::MonsterData>(Game::MonsterType::BigYellow, view, model);
}

// Works for monsters whose view is a MonsterView, as MakeMonster's are; for another kind of view
// the cast gives null.
inline Engine::Vector3 PositionOf(const Game::MonsterDataPtr& monster) {
    return dynamic_cast<Game::MonsterView*>(monster->View())->Rigidbody()->Position();
}

inline Engine::Rigidbody& BodyOf(const Game::MonsterDataPtr& monster) {
    return *dynamic_cast<Game::MonsterView*>(monster->View())->Rigidbody();
}

// The centre is a child left at the stage's own origin, so the arena position taken from it equals
// the position given here.
inline Game::MiddleArenaView* MakeStage(const std::string& name, const Engine::Vector3& position) {
    Engine::GameObject* stage = Engine::GameObject::Create(name);
    stage->GetTransform().SetPosition(position);
    Engine::GameObject* center = Engine::GameObject::Create("Center", &stage->GetTransform());
    auto* view = stage->AddComponent<Game::MiddleArenaView>();
    view->_centerTransform = Engine::Handle<Engine::Transform>(&center->GetTransform());
    auto* effect = Engine::GameObject::Create("Win", &stage->GetTransform())->AddComponent<Engine::ParticleSystem>();
    // Without this the effect could already be playing at the start, and a test for IsPlaying
    // would prove nothing about a win.
    effect->Main.PlayOnAwake = false;
    view->_winEffects.emplace_back(effect);
    return view;
}

// The body is kinematic for the same reason as a monster's: the tests set his height and must find
// it unchanged unless a controller wrote it.
inline Game::HeroView* MakeHero() {
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    auto* body = hero->AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    auto* view = hero->AddComponent<Game::HeroView>();
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    return view;
}

// Checks the axes one by one, within 0.001 each, so a failure names the axis; the label tells
// which object in a loop it was.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

} // namespace GymTest
