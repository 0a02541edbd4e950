#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/shell/settings/gameplay/MonsterGrowthSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterData.h"

#include <memory>

namespace Game {

// Turns the companion's growth value into its size and scale: crossing a size threshold asks the
// monsters controller to upgrade or downgrade it (and scales at once for a short cooldown);
// within a size the scale eases towards the size's scale for the value, with a highlight in the
// colour of the change. A negative value kills the companion on the track. Nothing creates this
// controller in play.
class MonsterGrowthController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    MonsterGrowthController(std::shared_ptr<GameModel> model, std::shared_ptr<MonsterGrowthSettings> settings);

    const MonsterDataPtr& Companion() const { return _monsterData; }
    float CurrentScale() const { return _currentScale; }
    float TargetScale() const { return _targetScale; }
    bool IsEffectCooldown() const { return _isEffectCooldown; }
    // The colour of the last highlight (none before the first).
    const Engine::Color& LastHighlightColor() const { return _lastHighlightColor; }
    int HighlightCount() const { return _highlightCount; }

    void ApplyGrowth(const float& value);
    void Update(float deltaTime) override;

protected:
    void OnDisabled() override;

private:
    void OnLoaded();
    void OnBattleFailed();
    void Reset();
    void StartCooldown();
    void PlayGrowthEffect(const Engine::Color& color);
    void SetViewScale(float scale);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonsterGrowthSettings> _settings;
    MonsterDataPtr _monsterData;
    float _prevValue = 0.0f;
    float _currentScale = 1.0f;
    float _targetScale = 1.0f;
    bool _isEffectCooldown = false;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _cooldown;
    Engine::Color _lastHighlightColor;
    int _highlightCount = 0;
};
REFLECT_TYPE(MonsterGrowthController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
