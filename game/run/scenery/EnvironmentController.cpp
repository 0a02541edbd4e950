/*
 * Chooses a look for the current level and puts it on the scene: sky, reflection, road material
 * and arena material. Preload completion and level loads go through UpdatePreset, which has
 * SelectPreset choose by level type; a preset change event goes to OnPresetChanged, which takes an
 * index straight into the list. Both end in SetPreset, which writes the render settings and the
 * renderers and then announces the preset. When SelectPreset gives null, as for Creative levels,
 * the present look stays.
 */
#include "game/run/scenery/EnvironmentController.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineStripRenderer.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/settings/gameplay/EnvironmentSettings.h"
#include "game/shell/startup/Preloader.h"
#include "game/shell/state/GameModel.h"

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

EnvironmentController::EnvironmentController(RoadStartSegmentView& startSegment, MainArenaView& mainArena,
                                             std::shared_ptr<std::vector<MiddleArenaView*>> middleArenas,
                                             Engine::SplineStripRenderer& roadMesh, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<EnvironmentSettings> settings,
                                             std::shared_ptr<ILevelsService> levelsService)
    : _model(std::move(model)),
      _settings(std::move(settings)),
      _levelsService(std::move(levelsService)),
      _startSegmentRenderer(startSegment.MeshRenderer()),
      _roadSegmentRenderer(roadMesh.GetComponent<Engine::MeshRenderer>()),
      _mainArenaSegmentRenderer(mainArena.MeshRenderer()),
      _middleArenaViews(std::move(middleArenas)) {
    // Completed is a static signal that does not belong to this controller, so both the destructor
    // and OnDispose remove the listener by hand.
    Preloader::Completed.AddListener(this, &EnvironmentController::UpdatePreset);
    AddListener(LevelEvents::Loaded, this, &EnvironmentController::UpdatePreset);
    AddListener(GameEvents::EnvironmentPresetChanged, this, &EnvironmentController::OnPresetChanged);
}

EnvironmentController::~EnvironmentController() { Preloader::Completed.RemoveListener(this, &EnvironmentController::UpdatePreset); }

void EnvironmentController::OnDispose() { Preloader::Completed.RemoveListener(this, &EnvironmentController::UpdatePreset); }

const EnvironmentPreset* EnvironmentController::SelectPreset() const {
    const int level = _model->LevelNumber();
    switch (_model->LevelType) {
        case LevelType::Bonus: return &_settings->BonusPreset;
        case LevelType::Creative: return nullptr;
        case LevelType::Boss: return &_settings->BossPreset;
        case LevelType::Gym: {
            // An index outside the gym list, negative included, falls back to the boss preset
            // rather than to none.
            const int index = _levelsService->GetLevelIndex(level, LevelType::Gym);
            if (index >= 0 && index < static_cast<int>(_settings->GymPresets.size()))
                return &_settings->GymPresets[static_cast<size_t>(index)];
            return &_settings->BossPreset;
        }
        default: {
            // The settings check keeps the cycle above 0 and the rotation within the presets.
            const int index = _levelsService->GetLevelIndex(level, LevelType::Regular);
            const int cycle = _levelsService->GetRegularLevelsCycle();
            const int total = _settings->TotalRegularPresets;
            // Tested before the arithmetic below: a zero cycle or total would make the division or
            // the remainder undefined, and a total above the list size could index past its end.
            if (cycle < 1 || total < 1 || total > static_cast<int>(_settings->Presets.size())) return nullptr;
            // Each preset holds for a whole cycle of levels: with a cycle of 5 and 3 presets,
            // index 7 gives 1 and index 17 gives 3 % 3 = 0. The remainder keeps its sign in C++,
            // so index -7 gives -1, which is lifted to 2.
            const int step = (index / cycle) % total;
            return &_settings->Presets[static_cast<size_t>(step < 0 ? step + total : step)];
        }
    }
}

void EnvironmentController::UpdatePreset() {
    if (const EnvironmentPreset* preset = SelectPreset()) SetPreset(*preset);
}

void EnvironmentController::OnPresetChanged(const int& index) {
    if (index < 0 || index >= static_cast<int>(_settings->Presets.size())) {
        LogWarning("Environment preset " + std::to_string(index) + " does not exist (" +
                   std::to_string(_settings->Presets.size()) + " presets): the look stays.");
        return;
    }
    // The whole list can be picked here, including presets past TotalRegularPresets, which the
    // level rotation does not reach.
    SetPreset(_settings->Presets[static_cast<size_t>(index)]);
}

void EnvironmentController::SetPreset(const EnvironmentPreset& preset) {
    Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    scene.SkyboxMaterial = preset.SkyMaterial.Load();
    scene.CustomReflection = preset.ReflectionTexture();
    const std::shared_ptr<Engine::Material> road = preset.RoadMaterial.Load();
    if (Engine::MeshRenderer* renderer = _startSegmentRenderer.Get()) renderer->SetSharedMaterial(road);
    if (Engine::MeshRenderer* renderer = _roadSegmentRenderer.Get()) renderer->SetSharedMaterial(road);
    const std::shared_ptr<Engine::Material> arena = preset.ArenaMaterial.Load();
    if (Engine::MeshRenderer* renderer = _mainArenaSegmentRenderer.Get()) renderer->SetSharedMaterial(arena);
    if (_middleArenaViews) {
        for (MiddleArenaView* view : *_middleArenaViews)
            if (view)
                if (Engine::MeshRenderer* renderer = view->MeshRenderer()) renderer->SetSharedMaterial(arena);
    }
    // Sent last, so listeners find the materials already in place. The event carries a pointer, so
    // the preset must be one held by the settings, as both callers ensure, and not a temporary.
    DispatchEvent(GameEvents::EnvironmentPresetApplied, &preset);
}

} // namespace Game
