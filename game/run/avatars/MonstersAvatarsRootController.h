#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/avatars/MonsterAvatarController.h"
#include "game/run/avatars/MonsterAvatarView.h"
#include "game/run/avatars/MonstersAvatarsLayoutView.h"
#include "game/run/avatars/MonstersAvatarsService.h"
#include "game/shell/state/MonsterData.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Game {

// One avatar per squad monster type on the HUD of gym levels. A monster of a type without an
// avatar that joins the squad gets the next free avatar view once its picture has loaded; a
// type that comes when every view is taken gets none. Made inactive (the Gym set switched off)
// it hides and drops every avatar and gives the pictures back. Its module is not bound by the
// composition root, so in play there are no avatars.
class MonstersAvatarsRootController : public Corvane::Essence::Controller {
public:
    MonstersAvatarsRootController(MonstersAvatarsLayoutView& layout, std::shared_ptr<std::vector<MonsterAvatarView*>> views,
                                  std::shared_ptr<MonstersAvatarsService> service);

    // The avatar of the type, or null.
    MonsterAvatarController* Avatar(MonsterType type) const;
    size_t AvatarCount() const { return _avatars.size(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAddToSquad(const MonsterDataPtr& monster);
    void OnRestart();
    void OnBattleWin();
    Engine::Routine CreateAvatarRoutine(MonsterDataPtr monster);
    void DisposeAvatars();

    Engine::Handle<MonstersAvatarsLayoutView> _layout;
    std::shared_ptr<std::vector<MonsterAvatarView*>> _views;
    std::shared_ptr<MonstersAvatarsService> _service;
    std::map<MonsterType, std::shared_ptr<MonsterAvatarController>> _avatars;
    // Types whose picture is loading, so a second joiner of the type waits for the first.
    std::set<MonsterType> _pending;
    bool _isListening = false;
};
REFLECT_TYPE(MonstersAvatarsRootController, Corvane::Essence::Controller);

} // namespace Game
