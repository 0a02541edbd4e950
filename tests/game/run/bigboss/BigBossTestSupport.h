/*
 * Lets the big-boss tests observe and place things without real monsters. A fixture registers
 * events with the counter, runs it in the context beside the controllers, and reads the tallies by
 * event. The body supplies the points a controller asks a monster for, and remembers the size it
 * was given.
 */
#pragma once
// A bare context for the big-boss controllers, a probe counting the events they send, and a
// monster body that is only a transform with a muzzle.
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"
#include "game/shell/data/IMonsterView.h"

#include <map>
#include <memory>
#include <vector>

namespace BigBossTest {

using Context = TestSupport::BareContext;

// How many times each listened event came.
class EventCounter : public Corvane::Essence::Controller {
public:
    // The event's address is the key, so the same event object must be used for registering and
    // for reading. Each call adds another callback, so register an event once.
    void Count(const Corvane::Essence::CorvaneEvent<>& event) {
        AddListener(event, Corvane::Signals::Callback<>([this, id = &event] { ++_counts[id]; }));
    }
    // Looks up without inserting; 0 means either that the event did not come or that it was not
    // registered.
    int operator[](const Corvane::Essence::CorvaneEvent<>& event) const {
        auto it = _counts.find(&event);
        return it == _counts.end() ? 0 : it->second;
    }

private:
    std::map<const Corvane::Essence::CorvaneEvent<>*, int> _counts;
};

class Body : public Engine::Behaviour<Body>, public Game::IMonsterBodyView {
public:
    // Null until MakeBody sets it, and GetShotPoint hands it out as it is.
    Engine::Transform* Muzzle = nullptr;
    Game::MonsterSize ShownSize = Game::MonsterSize::Small;

    Engine::Transform* GetHeadPoint() override { return &GetTransform(); }
    Engine::Transform* GetShotPoint() override { return Muzzle; }
    // The interface asks for a transform that the component base already has. The qualified call
    // reaches the base's version; an unqualified one would call itself.
    Engine::Transform& GetTransform() override { return Engine::Component::GetTransform(); }
    bool IsBoss() const override { return false; }
    void SetSize(Game::MonsterSize size) override { ShownSize = size; }
};

// The position is in the world but the muzzle is local to the body: (0, 0, 10) with (0, 1, 0.5)
// puts the shot point at (0, 1, 10.5).
inline Body* MakeBody(const Engine::Vector3& position, const Engine::Vector3& muzzle) {
    Engine::GameObject* object = Engine::GameObject::Create("Body");
    object->GetTransform().SetPosition(position);
    Engine::GameObject* shot = Engine::GameObject::Create("ShotPoint", &object->GetTransform());
    shot->GetTransform().SetLocalPosition(muzzle);
    Body* body = object->AddComponent<Body>();
    body->Muzzle = &shot->GetTransform();
    return body;
}

} // namespace BigBossTest
