#pragma once

#include "engine/math/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine {
class Material;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Game {

// The root under which the city controller lays its tiles.
class CityView : public Engine::Behaviour<CityView> {};

// One tile of the city backdrop: every tile draws the one shared city mesh.
class CityPatternView : public Engine::Behaviour<CityPatternView> {
public:
    Engine::Handle<Engine::MeshFilter> _meshFilter;
    Engine::Handle<Engine::MeshRenderer> _meshRenderer;

    CityPatternView() = default;
    CityPatternView(const CityPatternView&) = default;

    void SetMesh(std::shared_ptr<Engine::Mesh> mesh);
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    // Enable or disable the renderer.
    void Show();
    void Hide();
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
