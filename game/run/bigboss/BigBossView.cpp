/*
 * Keeps a handle to the boss's body and passes questions about its head and transform on to it,
 * while Show and Hide switch the holder's own object.
 */
#include "game/run/bigboss/BigBossView.h"

#include "engine/scene/GameObject.h"
#include "game/run/monsters/MonsterEvolutionView.h"

namespace Game {

void BigBossView::SetMonsterView(MonsterEvolutionView* view) { _monsterView = Engine::Handle<MonsterEvolutionView>(view); }

MonsterEvolutionView* BigBossView::MonsterView() const { return _monsterView.Get(); }

void BigBossView::Show() { GetGameObject().SetActive(true); }

void BigBossView::Hide() { GetGameObject().SetActive(false); }

bool BigBossView::IsShown() const { return GetGameObject().ActiveSelf(); }

Engine::Transform* BigBossView::GetHeadPoint() {
    MonsterEvolutionView* body = _monsterView.Get();
    return body ? body->HeadPoint() : nullptr;
}

// The answer changes when a body is set or goes, so look it up each time; code that needs the
// holder itself must call Engine::Component::GetTransform.
Engine::Transform& BigBossView::GetTransform() {
    MonsterEvolutionView* body = _monsterView.Get();
    return body ? body->Engine::Component::GetTransform() : Engine::Component::GetTransform();
}

} // namespace Game
