/*
 * Passes a tile's mesh, material and visibility on to its mesh filter and renderer, doing nothing
 * when the handle gives null. Hiding switches off the renderer alone, so a hidden tile can still
 * be moved or given a new mesh before it is shown again.
 */
#include "game/run/scenery/CityViews.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

void CityPatternView::SetMesh(std::shared_ptr<Engine::Mesh> mesh) {
    if (Engine::MeshFilter* filter = _meshFilter.Get()) filter->SetSharedMesh(std::move(mesh));
}

void CityPatternView::SetMaterial(std::shared_ptr<Engine::Material> material) {
    if (Engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(std::move(material));
}

void CityPatternView::Show() {
    if (Engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetEnabled(true);
}

void CityPatternView::Hide() {
    if (Engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetEnabled(false);
}

// A tile without a renderer counts as hidden.
bool CityPatternView::IsShown() const {
    const Engine::MeshRenderer* renderer = _meshRenderer.Get();
    return renderer && renderer->IsEnabled();
}

void CityPatternView::OnCloned(const Engine::CloneMap& map) {
    _meshFilter = map.Remap(_meshFilter);
    _meshRenderer = map.Remap(_meshRenderer);
}

} // namespace Game
