/*
 * Covers the area around a centre point with a fixed pool of tiles that are moved rather than made
 * anew. The constructor fills the pool; the Redraw without arguments swaps in a new mesh and
 * resets the window, and the other one hands tiles to cells in order and hides the rest. Update
 * runs that second pass around the hero, or around the boss once it is beaten. _patterns and
 * _patternViews share indices, and the handle is tested before the raw pointer beside it is used.
 */
#include "game/run/scenery/CityController.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/scenery/CityViews.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/utils/CityMeshGenerator.h"

namespace Game {

using Events::LevelEvents;

CityController::CityController(CityView& view, std::shared_ptr<GameModel> model, std::shared_ptr<CitySettings> settings)
    : _model(std::move(model)), _settings(std::move(settings)) {
    const int total = _settings->TotalPatterns();
    // A negative total becomes an empty pool; cast straight to size_t it would ask for a huge one.
    _patterns.assign(static_cast<size_t>(total > 0 ? total : 0), nullptr);
    _mesh = GenerateMesh();
    _template = Engine::Resources::Load<Engine::GameObject>(_settings->PatternPrefab.Name);
    const CityPatternView* prefab = _template ? _template->GetComponentInChildren<CityPatternView>(true) : nullptr;
    if (!prefab) {
        Engine::Log::Error("[CityController] The tile template \"" + _settings->PatternPrefab.Name +
                           "\" has no CityPatternView: the city stays empty.");
        // With no slots left, the fill loop below and both Redraw passes run over nothing.
        _patterns.clear();
    }
    for (size_t i = 0; i < _patterns.size(); ++i) {
        CityPatternView* tile = Engine::Object::Instantiate(*prefab, &view.GetTransform());
        tile->GetGameObject().SetActive(true);
        tile->SetMesh(_mesh);
        Engine::Vector3 position = tile->GetTransform().LocalPosition();
        position.y = _settings->DepthY;
        tile->GetTransform().SetLocalPosition(position);
        _patternViews.emplace_back(tile);
        _patterns[i] = tile;
    }
    AddListener(LevelEvents::Loaded, [this] { Redraw(); });
    AddListener(LevelEvents::Restart, [this] { Redraw(); });
    Redraw();
}

CityController::~CityController() = default;

std::shared_ptr<Engine::Mesh> CityController::GenerateMesh() const {
    const auto shape = _model->IsBossLevel() ? CityMeshGenerator::ShapeType::Pyramid : CityMeshGenerator::ShapeType::Cube;
    return CityMeshGenerator::Generate(_settings->PatternGridSize(), _settings->Spacing, _settings->HeightRange,
                                       _settings->SizeRange, _settings->OffsetRange, shape);
}

void CityController::Redraw() {
    // The tiles drop the previous mesh as they take the new one, so it is freed here, and the
    // renderer's buffers of it with it.
    _mesh = GenerateMesh();
    for (size_t i = 0; i < _patterns.size(); ++i)
        if (_patternViews[i]) _patterns[i]->SetMesh(_mesh);
    Redraw(Engine::Vector3(0.0f));
}

// The extra step down keeps the cells on either side of zero apart: with a size of 100, 50 gives 0
// and -50 gives -1.5, truncated to -1, where plain truncation would give 0 for both. patternSize
// divides, so it must not be zero.
int CityController::Cell(float value, float patternSize) {
    float cell = value / patternSize;
    if (value < 0.0f) cell -= 1.0f;
    return static_cast<int>(cell);
}

void CityController::Redraw(const Engine::Vector3& centre) {
    const float size = _settings->PatternSize();
    const float clip = _settings->ClipPlane;
    const size_t count = _patterns.size();
    size_t next = 0;
    // Both ends are included: with a size of 100, a clip of 150 and the centre at 0, each axis
    // runs from -2 to 1, which takes 16 tiles. If the pool is smaller, the last cells in x, then z
    // order stay bare.
    const int xFrom = Cell(centre.x - clip, size), xTo = Cell(centre.x + clip, size);
    const int zFrom = Cell(centre.z - clip, size), zTo = Cell(centre.z + clip, size);
    for (int x = xFrom; x <= xTo && next < count; ++x) {
        for (int z = zFrom; z <= zTo && next < count; ++z) {
            const size_t index = next++;
            if (!_patternViews[index]) continue;
            CityPatternView* tile = _patterns[index];
            tile->Show();
            tile->GetTransform().SetLocalPosition(
                {size * static_cast<float>(x), _settings->DepthY, size * static_cast<float>(z)});
        }
    }
    for (; next < count; ++next)
        if (_patternViews[next]) _patterns[next]->Hide();
}

void CityController::Update(float) {
    // The boss position counts only once a boss flight has put the boss somewhere this level;
    // otherwise the city would jump to a stale position (or the origin) at every win.
    const bool bossPlaced = _model->HasBossFlown &&
                            (_model->LevelState == LevelState::BattleWin || _model->LevelState == LevelState::Completed);
    Redraw(bossPlaced ? _model->BossPosition : _model->HeroPosition);
}

} // namespace Game
