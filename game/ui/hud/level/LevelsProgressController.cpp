/*
 * Fills a row of level points at each load and pulses the current one every update. OnLoaded
 * decides the visibility first and fills the row only when it is available; Show and Hide leave
 * its contents alone. Fill hands the current point's inner transform to Update through
 * _currentPointTransform.
 */
#include "game/ui/hud/level/LevelsProgressController.h"

#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

LevelsProgressController::LevelsProgressController(LevelsProgressView& view, std::shared_ptr<GameModel> model,
                                                   std::shared_ptr<LevelsProgressSettings> settings,
                                                   std::shared_ptr<ILevelsService> levelsService)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _levelsService(std::move(levelsService)) {
    AddListener(LevelEvents::Loaded, this, &LevelsProgressController::OnLoaded);
    AddListener(LevelEvents::Restart, this, &LevelsProgressController::Show);
    AddListener(GameEvents::CharacterPopupClosed, this, &LevelsProgressController::Show);
    AddListener(LevelEvents::Started, this, &LevelsProgressController::Hide);
    AddListener(GameEvents::CharacterPopupOpened, this, &LevelsProgressController::Hide);
}

bool LevelsProgressController::IsAvailable() const {
    // The threshold is compared with the model's count from 0, so a value of 3 first shows the row
    // on the level numbered 4.
    return _model->LevelNumber() >= _settings->AvailableFromLevel && _model->IsEnabledUI;
}

void LevelsProgressController::OnLoaded() {
    Show();
    if (IsAvailable()) Fill();
}

void LevelsProgressController::Show() {
    if (LevelsProgressView* view = _view.Get()) view->SetVisibility(IsAvailable());
}

void LevelsProgressController::Hide() {
    if (LevelsProgressView* view = _view.Get()) view->PlayHideAnimation();
}

void LevelsProgressController::Fill() {
    LevelsProgressView* view = _view.Get();
    if (!view) return;
    const int current = _model->LevelNumber();
    // With 5 points and current level 7 the row covers 5 to 9. At level 1 the start is held at 0,
    // so it covers 0 to 4 and the current point sits off centre.
    const int first = std::max(current - _settings->LevelsInBar / 2, 0);
    for (int i = 0; i < _settings->LevelsInBar; ++i) {
        LevelsProgressPointView* point = view->GetPoint(static_cast<size_t>(i));
        // The view may have fewer points than the settings ask for, and the missing ones are
        // skipped.
        if (!point) continue;
        const int level = first + i;
        const LevelType type = _levelsService->GetLevelType(level);
        const bool isCurrent = level == current;
        point->SetSprite(_settings->GetPointSprite(type, isCurrent).Load());
        // The current level counts as passed too.
        point->SetPassed(current >= level);
        point->SetNumberEnabled(type == LevelType::Regular);
        // Only regular levels get a number, and the number hidden on other points is left as it
        // was.
        if (type == LevelType::Regular) point->SetNumber(level + 1);
        if (isCurrent) {
            _currentPointTransform = Engine::Handle<Engine::RectTransform>(point->InnerTransform());
            _hasCurrentPoint = true;
        }
    }
}

void LevelsProgressController::Update(float) {
    // Nothing pulses until a first fill has found the current point.
    if (!_hasCurrentPoint) return;
    Engine::RectTransform* point = _currentPointTransform.Get();
    if (!point) return;
    const float amplitude = _settings->PulseAmplitude;
    // The sum is 1 + amplitude * (1 + sine), so the point never shrinks below its normal size for
    // a positive amplitude: 0.1 swings it between 1 and 1.2. Unscaled time keeps it pulsing while
    // the game's time is slowed or stopped.
    const float scale = amplitude + (amplitude * std::sin(Engine::Time::UnscaledTime() * _settings->PulseSpeed) + 1.0f);
    point->GetTransform().SetLocalScale(Engine::Vector3(scale));
}

} // namespace Game
