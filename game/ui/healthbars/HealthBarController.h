#pragma once

#include "engine/reflect/AnyRef.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/data/IMonsterView.h"
#include "game/shell/settings/interface/HealthBarsSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterModel.h"
#include "game/shell/utils/CanvasUtil.h"
#include "game/ui/healthbars/HealthBarView.h"

#include <memory>

namespace Game {

// The health bar over one fighting monster, on the canvas's health-bars layer. Each monster
// controller makes its own as a child (bound for many instances), handing it the monster's view
// and model. The bar shows at a battle start when its monster takes part, follows the monster's
// head, falls toward the health left by a fixed share per frame (it never rises: a heal during
// the fight is not drawn), fades out when the fight ends or it runs empty, and is hidden at once
// on a load or restart. While its monster lies behind the camera the bar is switched off.
class HealthBarController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    // Below this shown fraction the bar counts as empty and fades out.
    static constexpr float MinValue = 0.01f;

    HealthBarController(IMonsterView& monster, std::shared_ptr<MonsterModel> model,
                        std::shared_ptr<HealthBarsSettings> settings, std::shared_ptr<CanvasUtil> canvasUtil,
                        std::shared_ptr<GameModel> gameModel, CanvasView& canvasView);
    ~HealthBarController() override;

    // The two leading arguments a monster controller creates its bar with:
    // CreateController<HealthBarController>(HealthBarController::Arguments(view, model)).
    static Engine::AnyRefs Arguments(IMonsterView& monster, const std::shared_ptr<MonsterModel>& model);

    void Update(float deltaTime) override;

    // Following its monster (shown or fading in).
    bool IsShown() const { return _isActive; }
    // The fraction drawn now.
    float CurrentValue() const { return _currentValue; }
    HealthBarView* View() const { return _healthBar.Get(); }
    // Off at once, without a fade (a load, a restart, its monster put back in its pool).
    void HideImmediately();

protected:
    void OnDisabled() override;
    void OnDispose() override;

private:
    void Reset();
    void Show();
    void Hide();
    void PlaceBar();
    void FadeOut();
    bool IsInBattleLists() const;
    float SafeFraction() const;

    static Engine::Routine FadeInRoutine(Engine::Handle<HealthBarView> bar, float time);
    static Engine::Routine FadeOutRoutine(Engine::Handle<HealthBarView> bar, float time);

    IMonsterView* _monster;
    Engine::Handle<Engine::Object> _monsterLife;
    std::shared_ptr<MonsterModel> _model;
    std::shared_ptr<HealthBarsSettings> _settings;
    std::shared_ptr<CanvasUtil> _canvasUtil;
    std::shared_ptr<GameModel> _gameModel;
    Engine::Handle<HealthBarView> _healthBar;
    Engine::Handle<Engine::RectTransform> _healthBarTransform;
    bool _isActive = false;
    float _offsetY = 0.0f;
    float _currentValue = 1.0f;
};
REFLECT_TYPE(HealthBarController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
