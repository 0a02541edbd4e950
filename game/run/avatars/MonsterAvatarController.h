#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/avatars/MonsterAvatarView.h"
#include "game/shell/settings/interface/HealthBarsSettings.h"
#include "game/shell/settings/interface/MonstersAvatarsSettings.h"
#include "game/shell/state/MonsterModel.h"

#include <memory>

namespace Game {

// What one avatar shows: the monster's model, its picture and the view it takes.
struct MonsterAvatarData {
    std::shared_ptr<MonsterModel> Model;
    std::shared_ptr<Engine::Sprite> Sprite;
    Engine::Handle<MonsterAvatarView> View;
};
REFLECT_TYPE(MonsterAvatarData);

// One squad avatar: its health bar follows the monster's health at HealthChangeSpeed per frame
// in the health bars' colours, it shakes when the monster is healed and turns grey when it dies;
// a revive brings every avatar's colour back.
class MonsterAvatarController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    MonsterAvatarController(std::shared_ptr<MonsterAvatarData> data, std::shared_ptr<MonstersAvatarsSettings> settings,
                            std::shared_ptr<HealthBarsSettings> healthBarsSettings);
    ~MonsterAvatarController() override;

    float CurrentHealth() const { return _currentHealth; }
    float TargetHealth() const { return _targetHealth; }
    bool IsTweenPlaying() const { return _isTweenPlaying; }
    MonsterAvatarView* View() const { return _data->View.Get(); }

    void Update(float deltaTime) override;

protected:
    void OnDispose() override;

private:
    void OnHealthChanged(const float& health);
    void OnRevive();
    void ShowHealth();
    void TweenGrayscale(float from, float to);
    void Unsubscribe();

    std::shared_ptr<MonsterAvatarData> _data;
    std::shared_ptr<MonstersAvatarsSettings> _settings;
    std::shared_ptr<HealthBarsSettings> _healthBarsSettings;
    float _targetHealth = 1.0f;
    float _currentHealth = 1.0f;
    bool _isTweenPlaying = false;
    bool _isSubscribed = false;
};
REFLECT_TYPE(MonsterAvatarController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
