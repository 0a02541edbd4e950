#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/shell/data/MonsterEnums.h"

namespace Game {

// A monster's scene view as the health bars see it: implemented by the monster views and by the
// big boss's view.
class IMonsterView {
public:
    virtual ~IMonsterView() = default;
    // The head marker of what is shown now.
    virtual Engine::Transform* GetHeadPoint() = 0;
    // The monster's own transform.
    virtual Engine::Transform& GetTransform() = 0;
    virtual bool IsBoss() const = 0;
};
REFLECT_INTERFACE(IMonsterView);

// The view of a squad or enemy monster as its MonsterData drives it: the head and muzzle
// markers of the active evolution, and the evolution shown for a size.
class IMonsterBodyView : public IMonsterView {
public:
    virtual Engine::Transform* GetShotPoint() = 0;
    // Shows the evolution of that size.
    virtual void SetSize(MonsterSize size) = 0;
};
REFLECT_INTERFACE(IMonsterBodyView, Game::IMonsterView);

} // namespace Game
