/*
 * Keeps one parent object per layer under the level root, made on first request, and clears the
 * object factories together. Clear leaves the layer map alone, so existing layers serve again.
 */
#include "game/shell/services/factories/ObjectsFactory.h"

namespace Game {

const char* ObjectsFactory::LayerName(Layer layer) {
    switch (layer) {
        case Layer::Balls: return "Balls";
        case Layer::Gems: return "Gems";
        case Layer::Keys: return "Keys";
        case Layer::Orbs: return "Orbs";
        case Layer::Gates: return "Gates";
        case Layer::Obstacles: return "Obstacles";
        case Layer::Arenas: return "Arenas";
        case Layer::Finisher: return "Finisher";
        case Layer::Walls: return "Walls";
    }
    return "Layer";
}

ObjectsFactory::ObjectsFactory(Engine::Transform& levelRoot) : _levelRoot(&levelRoot) {}

Engine::GameObject& ObjectsFactory::GetLayer(Layer layer) {
    auto it = _layers.find(layer);
    if (it != _layers.end()) {
        // An empty handle means the layer object is gone; the code then falls through, builds a
        // new one and overwrites the stale entry.
        if (Engine::GameObject* existing = it->second.Get()) return *existing;
    }
    Engine::GameObject* object = Engine::GameObject::Create(LayerName(layer));
    object->GetTransform().SetParent(_levelRoot.Get(), true);
    _layers[layer] = Engine::Handle<Engine::GameObject>(object);
    return *object;
}

void ObjectsFactory::Clear() {
    for (const auto& factory : _order) factory->Clear();
    // The obstacle list may be unset, hence the check.
    if (_obstacles) _obstacles->clear();
}

} // namespace Game
