#pragma once

#include "engine/reflect/AnyRef.h"
#include "framework/context/Controller.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/data/MonsterEnums.h"

#include <algorithm>
#include <list>
#include <memory>
#include <stdexcept>

namespace Game {

// Keeps the controllers of spawned monsters for reuse across levels: a controller is in use from
// GetController until the next Clear, then free (inactive, with its scene object) until a later
// GetController of its type takes it again. A new controller is a child created through the
// container with its monster, CreateMonsterData(type, category), as its first argument; T
// exposes the type it was made for as `Type`. Pooled controllers are never destroyed.
template <class T>
class MonsterControllersPool : public Corvane::Essence::Controller {
public:
    MonsterControllersPool(MonstersFactory& factory, MonsterCategory category) : _factory(&factory), _category(category) {}

    MonsterCategory Category() const { return _category; }
    const std::list<std::shared_ptr<T>>& InUse() const { return _controllers; }
    const std::list<std::shared_ptr<T>>& Free() const { return _controllersPool; }

    // A free controller of the type (the first, activated again) or a new one; either way in use
    // from now on. Unknown ("no monster") and types the factory refuses throw std::logic_error
    // naming the type, and leave the pool as it was.
    std::shared_ptr<T> GetController(MonsterType type) {
        if (type == MonsterType::Unknown || !IsDefined(type)) {
            throw std::logic_error("[MonsterControllersPool] Can't give a controller for monster " + ToString(type) +
                                   ": the type is unknown.");
        }
        auto free = std::find_if(_controllersPool.begin(), _controllersPool.end(),
                                 [type](const std::shared_ptr<T>& controller) { return controller->Type == type; });
        std::shared_ptr<T> controller;
        if (free != _controllersPool.end()) {
            controller = *free;
            _controllersPool.erase(free);
            controller->SetActive(true);
        } else {
            MonsterDataPtr data = _factory->CreateMonsterData(type, _category);
            controller = CreateController<T>(Engine::AnyRefs{Engine::AnyRef(data)});
        }
        _controllers.push_back(controller);
        return controller;
    }

    // Every controller in use, last first, deactivated and put at the end of the free list.
    void Clear() {
        while (!_controllers.empty()) {
            std::shared_ptr<T> controller = _controllers.back();
            _controllers.pop_back();
            controller->SetActive(false);
            _controllersPool.push_back(std::move(controller));
        }
    }

private:
    MonstersFactory* _factory;
    MonsterCategory _category;
    std::list<std::shared_ptr<T>> _controllers;
    std::list<std::shared_ptr<T>> _controllersPool;
};

} // namespace Game
