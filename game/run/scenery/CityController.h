#pragma once

#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/run/scenery/CityViews.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/state/GameModel.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

class CityPatternView;

// Lays the city backdrop as a window of tiles around the hero: a fixed set of tiles, made once,
// all drawing one city mesh. Each frame the tiles take the cells of the window around the centre
// (the tiles left over hide); each level load and restart draws a new city mesh.
class CityController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    CityController(CityView& view, std::shared_ptr<GameModel> model, std::shared_ptr<CitySettings> settings);
    ~CityController() override;

    // A new city mesh (pyramids on boss levels, else boxes) for every tile, the window at the origin.
    void Redraw();
    // The window of cells within the clip plane around the centre.
    void Redraw(const Engine::Vector3& centre);
    void Update(float deltaTime) override;

    // The cell of a coordinate: v / P, one less when negative, truncated toward zero.
    static int Cell(float value, float patternSize);

    const std::vector<CityPatternView*>& Patterns() const { return _patterns; }
    const std::shared_ptr<Engine::Mesh>& CurrentMesh() const { return _mesh; }

private:
    std::shared_ptr<Engine::Mesh> GenerateMesh() const;

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<CitySettings> _settings;
    std::vector<CityPatternView*> _patterns;
    std::shared_ptr<Engine::Mesh> _mesh;
    std::vector<Engine::Handle<CityPatternView>> _patternViews;
    // Keeps the tile template loaded while tiles are made from it.
    std::shared_ptr<Engine::GameObject> _template;
};
REFLECT_TYPE(CityController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
