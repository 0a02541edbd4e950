/*
 * Ties a monster's run state to its scene view, which may be destroyed first. The position and
 * size methods reach the view through View(), which asks the handle whether the object still
 * lives, so they keep working without one.
 */
#include "game/shell/state/MonsterData.h"

#include "engine/scene/Transform.h"

#include <stdexcept>

namespace Game {

MonsterData::MonsterData(MonsterType type, IMonsterBodyView* view, std::shared_ptr<MonsterModel> model)
    : Type(type), _view(view), _viewLife(dynamic_cast<Engine::Object*>(view)), _model(std::move(model)) {
    // Tests the member because the parameter is already moved from. State(), IsActive() and
    // SetSize() dereference the model unchecked and depend on this.
    if (!_model) throw std::invalid_argument("MonsterData needs a model");
}

IMonsterBodyView* MonsterData::View() const {
    // A view that is not a scene object has no life to follow.
    if (_viewLife.IsAssigned() && !_viewLife.IsAlive()) return nullptr;
    return _view;
}

Engine::Vector3 MonsterData::HeadPosition() const {
    IMonsterBodyView* view = View();
    Engine::Transform* point = view ? view->GetHeadPoint() : nullptr;
    return point ? point->Position() : Engine::Vector3(0.0f);
}

Engine::Vector3 MonsterData::ShotPosition() const {
    IMonsterBodyView* view = View();
    Engine::Transform* point = view ? view->GetShotPoint() : nullptr;
    return point ? point->Position() : Engine::Vector3(0.0f);
}

void MonsterData::SetSize(MonsterSize size) {
    _model->Size = size;
    if (IMonsterBodyView* view = View()) view->SetSize(size);
}

} // namespace Game
