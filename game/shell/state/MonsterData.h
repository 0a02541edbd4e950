#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/shell/data/IMonsterView.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/state/MonsterModel.h"

#include <memory>

namespace Game {

// One monster of a level: its type, its scene view and its run state. Shared by reference
// (MonsterDataPtr) between the monster lists of the model and the monster events.
class MonsterData {
public:
    // The view must be a scene component (or object); it is held weakly.
    MonsterData(MonsterType type, IMonsterBodyView* view, std::shared_ptr<MonsterModel> model);

    const MonsterType Type;
    // The view, or null once it was destroyed.
    IMonsterBodyView* View() const;
    const std::shared_ptr<MonsterModel>& Model() const { return _model; }

    bool IsActive() const { return _model->IsActive(); }
    MonsterState State() const { return _model->State; }
    MonsterSize Size() const { return _model->Size; }
    // World positions of the active evolution's head and muzzle markers (zero without a view).
    Engine::Vector3 HeadPosition() const;
    Engine::Vector3 ShotPosition() const;

    // Sets the model's size, then has the view show it.
    void SetSize(MonsterSize size);

private:
    IMonsterBodyView* _view;
    Engine::Handle<Engine::Object> _viewLife;
    std::shared_ptr<MonsterModel> _model;
};

using MonsterDataPtr = std::shared_ptr<MonsterData>;

} // namespace Game
