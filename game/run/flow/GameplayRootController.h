#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/state/GameModel.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Game {

// Owns the controllers that exist only for some level types (the battle, the chest ending, the
// finish track, the gym parts). At every pre-load of a level of another type than the last one
// it disables the last type's set and enables the new type's, creating each controller the
// first time its type comes up; a controller that several types list is one shared instance.
// A registered type that the container cannot hand out (its module is not bound) is left out of
// every set with one warning naming it, so the level still loads.
class GameplayRootController : public Corvane::Essence::Controller {
public:
    explicit GameplayRootController(std::shared_ptr<GameModel> model);

    struct CreatedController {
        const Engine::Type* Type = nullptr;
        std::shared_ptr<Corvane::Essence::Controller> Instance;
    };

    // The type whose set is enabled (Unknown until the first pre-load).
    LevelType LastLevelType() const { return _lastLevelType; }
    // The registered controller types of a level type, in registration order.
    std::vector<const Engine::Type*> RegisteredControllers(LevelType type) const;

protected:
    void OnInitialized() override;
    // The registration table: one RegisterController per controller class, in table order.
    // The run's later modules add their rows here.
    virtual void RegisterControllers();

    template <class T>
    void RegisterController(std::initializer_list<LevelType> levelTypes) {
        RegisterControllerType(Engine::TypeOf<T>(), levelTypes);
    }
    void RegisterControllerType(const Engine::Type& type, std::initializer_list<LevelType> levelTypes);

private:
    void OnLevelPreLoaded();
    // Null for a level type without a registration.
    const std::vector<CreatedController>* GetControllers(LevelType type);
    void SetControllersEnabled(LevelType type, bool value);
    std::shared_ptr<Corvane::Essence::Controller> FindCreated(const Engine::Type& type) const;

    std::shared_ptr<GameModel> _model;
    std::map<LevelType, std::vector<const Engine::Type*>> _registeredControllers;
    std::map<LevelType, std::vector<CreatedController>> _createdControllersByLevelType;
    std::set<const Engine::Type*> _reportedMissing;
    LevelType _lastLevelType = LevelType::Unknown;
};
REFLECT_TYPE(GameplayRootController, Corvane::Essence::Controller);

} // namespace Game
