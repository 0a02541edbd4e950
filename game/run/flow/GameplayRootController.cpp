/*
 * Keeps a table from level type to controller classes and switches whole sets on and off when a
 * level of another type is pre-loaded. Registration fills the table at initialization; the
 * pre-load handler then has GetControllers hand out the old and the new set, building a set when
 * it is first asked for and reusing instances already made for another level type. Registration
 * has to come before the first pre-load: a level type with no entry yet is skipped silently, yet
 * still remembered as the last type.
 */
#include "game/run/flow/GameplayRootController.h"

#include "game/run/avatars/MonstersAvatarsRootController.h"
#include "game/run/battle/BattleController.h"
#include "game/run/bonus/ChestController.h"
#include "game/run/finish/FinishTrackController.h"
#include "game/run/gym/ArenasRootController.h"
#include "game/run/gym/CharactersYPositionController.h"
#include "game/run/gym/GymMonstersController.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::LevelEvents;

GameplayRootController::GameplayRootController(std::shared_ptr<GameModel> model) : _model(std::move(model)) {
    // Low priority puts the pre-load handler behind listeners of a higher priority, so they hear
    // PreLoaded before the sets are switched.
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    AddListener(LevelEvents::PreLoaded, this, &GameplayRootController::OnLevelPreLoaded);
}

void GameplayRootController::OnInitialized() { RegisterControllers(); }

// Rows in table order: the chest ending (Bonus), the battle (Regular, Gym, Boss), the finish track
// (Regular, Gym), then for Gym alone the squad avatars, the gym monsters, the characters' lifts
// and the gym arenas. Each row comes with its controller.
void GameplayRootController::RegisterControllers() {
    // Row order matters within a level type: it is the order in which its controllers are created
    // and switched. Regular, for example, gets BattleController and then FinishTrackController.
    RegisterController<ChestController>({LevelType::Bonus});
    RegisterController<BattleController>({LevelType::Regular, LevelType::Gym, LevelType::Boss});
    RegisterController<FinishTrackController>({LevelType::Regular, LevelType::Gym});
    // Its module is not bound: left out of the Gym set with a warning.
    RegisterController<MonstersAvatarsRootController>({LevelType::Gym});
    RegisterController<GymMonstersController>({LevelType::Gym});
    RegisterController<CharactersYPositionController>({LevelType::Gym});
    RegisterController<ArenasRootController>({LevelType::Gym});
}

void GameplayRootController::RegisterControllerType(const Engine::Type& type, std::initializer_list<LevelType> levelTypes) {
    for (LevelType levelType : levelTypes) {
        // Just the address is kept, so the Type object must outlive this controller and be the
        // same one for every mention of the class: FindCreated compares addresses, not names.
        _registeredControllers[levelType].push_back(&type);
        // The empty entry marks the level type as known to GetControllers; try_emplace leaves an
        // entry from an earlier row as it is.
        _createdControllersByLevelType.try_emplace(levelType);
    }
}

std::vector<const Engine::Type*> GameplayRootController::RegisteredControllers(LevelType type) const {
    auto it = _registeredControllers.find(type);
    return it == _registeredControllers.end() ? std::vector<const Engine::Type*>{} : it->second;
}

// Off comes before on because sets overlap. Going from Regular to Gym, BattleController is in
// both: it gets SetActive(false) and then SetActive(true). In the other order it would end up
// inactive. On the first pre-load the last type is Unknown, which has no entry, so the first call
// does nothing.
void GameplayRootController::OnLevelPreLoaded() {
    const LevelType type = _model->LevelType;
    if (type == _lastLevelType) return;
    SetControllersEnabled(_lastLevelType, false);
    SetControllersEnabled(type, true);
    _lastLevelType = type;
}

void GameplayRootController::SetControllersEnabled(LevelType type, bool value) {
    const std::vector<CreatedController>* controllers = GetControllers(type);
    if (!controllers) return;
    // A copy: enabling a controller may make others.
    const std::vector<CreatedController> set = *controllers;
    for (const CreatedController& controller : set) controller.Instance->SetActive(value);
}

std::shared_ptr<Corvane::Essence::Controller> GameplayRootController::FindCreated(const Engine::Type& type) const {
    for (const auto& [levelType, controllers] : _createdControllersByLevelType) {
        for (const CreatedController& controller : controllers) {
            if (controller.Type == &type) return controller.Instance;
        }
    }
    return nullptr;
}

const std::vector<GameplayRootController::CreatedController>* GameplayRootController::GetControllers(LevelType type) {
    auto created = _createdControllersByLevelType.find(type);
    if (created == _createdControllersByLevelType.end()) return nullptr;
    // A filled set counts as built and is not extended by later registrations. A set left empty
    // because none of its types had a binding is tried again at the next request.
    if (!created->second.empty()) return &created->second;
    std::vector<CreatedController> set;
    for (const Engine::Type* controllerType : _registeredControllers[type]) {
        std::shared_ptr<Corvane::Essence::Controller> instance = FindCreated(*controllerType);
        if (!instance) {
            // FindCreated sees stored sets, not the one being built here, so a class listed twice
            // for this level type has to be looked up in the local set to share its instance.
            for (const CreatedController& controller : set) {
                if (controller.Type == controllerType) instance = controller.Instance;
            }
        }
        if (!instance) {
            if (!Container().HasBinding(*controllerType)) {
                // insert reports true for a new element, so a class missing from several level
                // types is warned about once, under the first type that asked for it.
                if (_reportedMissing.insert(controllerType).second) {
                    LogWarning("No binding of " + controllerType->FullName() + ": left out of the " + ToString(type) +
                               " controllers.");
                }
                continue;
            }
            instance = CreateController(*controllerType);
        }
        set.push_back({controllerType, std::move(instance)});
    }
    created = _createdControllersByLevelType.find(type);
    created->second = std::move(set);
    return &created->second;
}

} // namespace Game
