#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/data/IMonsterView.h"

namespace Game {

class MonsterEvolutionView;

// The big boss's holder: it carries the boss's body (the Large evolution of the boss type, made
// per level) and answers for it to the health bar, which sets the boss's offset.
class BigBossView : public Engine::Behaviour<BigBossView>, public IMonsterView {
public:
    BigBossView() = default;
    BigBossView(const BigBossView&) = default;

    void SetMonsterView(MonsterEvolutionView* view);
    MonsterEvolutionView* MonsterView() const;
    void Show();
    void Hide();
    bool IsShown() const;

    // The body's head marker (null without a body).
    Engine::Transform* GetHeadPoint() override;
    // The body's transform, or the holder's without a body.
    Engine::Transform& GetTransform() override;
    bool IsBoss() const override { return true; }

private:
    Engine::Handle<MonsterEvolutionView> _monsterView;
};

} // namespace Game
