#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/level/FinishTrackViews.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/settings/gameplay/FinishTrackSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

struct EnvironmentPreset;

// The track of coloured segments behind the last arena, with the highest multiplier on its end
// segment. Built once from the settings' templates, it is placed, recoloured to its resting
// colours and hidden at every load and restart. It slides out only when the turn-based battle is
// won and is painted behind the flying boss after the final kick; on the levels that have it
// neither comes, so in play the track stays hidden.
class FinishTrackController : public Corvane::Essence::Controller {
public:
    FinishTrackController(FinishTrackView& view, std::shared_ptr<GameModel> model, std::shared_ptr<FinishTrackSettings> settings,
                          std::shared_ptr<MultiplierService> multiplierService);

    // The segments in road order (missing ones are skipped with an error at the build).
    std::vector<FinishTrackSegmentView*> Segments() const;
    FinishTrackEndSegmentView* EndSegment() const { return _endSegment.Get(); }
    const Engine::Color& TrackColorA() const { return _trackColorA; }
    const Engine::Color& TrackColorB() const { return _trackColorB; }

    // Resting colours, every segment hidden, the end segment's multiplier, the track hidden, no
    // routine left.
    void Reset();
    // Behind the last arena, turned with it; then reset.
    void Place();
    // Shows the track and slides the segments out of the arena.
    void Show();
    // Paints the segments with the gradient as the boss passes them.
    void Paint();
    // The preset's arena material on every segment; its two colours become the resting ones.
    void Restyle(const EnvironmentPreset* preset);

protected:
    void OnInitialized() override;
    void OnDisabled() override;

private:
    void Build();
    void OnUpgrade(const UpgradeType& type);
    void SetTrackActive(bool value);
    Engine::Routine PaintCoroutine();

    Engine::Handle<FinishTrackView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<FinishTrackSettings> _settings;
    std::shared_ptr<MultiplierService> _multiplierService;
    std::vector<Engine::Handle<FinishTrackSegmentView>> _segments;
    Engine::Handle<FinishTrackEndSegmentView> _endSegment;
    Engine::Color _trackColorA;
    Engine::Color _trackColorB;
    bool _isBuilt = false;
};
REFLECT_TYPE(FinishTrackController, Corvane::Essence::Controller);

} // namespace Game
