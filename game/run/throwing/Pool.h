#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {
class ThrowableView;
}

namespace Game::Utils {

// The thrown copies of one pickup kind: made from the kind's template under the throwables
// layer when none is free, reset on every take, hidden with their collider off when given back.
// The template is loaded with the first copy, so a game that never throws never loads it.
class Pool {
public:
    Pool(std::string templatePath, Engine::Transform& layer);

    const std::string& TemplatePath() const { return _templatePath; }

    // A free copy, reset and counted as active; null when the template has no ThrowableView.
    ThrowableView* GetInstance();
    // Collider off, hidden, free again. A view not taken from this pool is left alone.
    void DisposeInstance(ThrowableView& view);
    // Every active copy back, its trail stopped.
    void Reset();

    size_t ActiveCount() const { return _active.size(); }
    size_t FreeCount() const { return _free.size(); }

private:
    std::string _templatePath;
    std::shared_ptr<Engine::GameObject> _template;
    Engine::Handle<Engine::Transform> _layer;
    std::vector<Engine::Handle<ThrowableView>> _active;
    std::vector<Engine::Handle<ThrowableView>> _free;
};

} // namespace Game::Utils
