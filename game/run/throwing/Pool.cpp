/*
 * Recycles views through two handle lists: GetInstance moves a view from free to active, and
 * DisposeInstance or Reset moves it back. The free list is a stack, so the view returned last is
 * reused first.
 */
#include "game/run/throwing/Pool.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/run/pickups/ThrowableView.h"

#include <algorithm>
#include <utility>

namespace Game::Utils {

Pool::Pool(std::string templatePath, Engine::Transform& layer) : _templatePath(std::move(templatePath)), _layer(&layer) {}

ThrowableView* Pool::GetInstance() {
    ThrowableView* view = nullptr;
    // Views destroyed while free leave empty handles; these are dropped until a live one turns up.
    while (!view && !_free.empty()) {
        view = _free.back().Get();
        _free.pop_back();
    }
    if (!view) {
        Engine::Transform* layer = _layer.Get();
        if (!_template && !_templatePath.empty()) _template = Engine::Resources::Load<Engine::GameObject>(_templatePath);
        if (!_template || !layer) return nullptr;
        Engine::GameObject* copy = InstantiateTemplate(*_template, *layer);
        view = copy->GetComponent<ThrowableView>();
        if (!view) {
            // Without this, each failed take would leave a useless copy under the layer.
            Engine::Object::Destroy(copy);
            return nullptr;
        }
    }
    view->ResetView();
    _active.emplace_back(view);
    return view;
}

void Pool::DisposeInstance(ThrowableView& view) {
    auto found = std::find_if(_active.begin(), _active.end(), [&view](const auto& handle) { return handle.Get() == &view; });
    // A second return of the same view stops here, which keeps it from entering the free list
    // twice and serving two throws at once.
    if (found == _active.end()) return;
    _active.erase(found);
    view.DisableCollider();
    view.GetGameObject().SetActive(false);
    _free.emplace_back(&view);
}

void Pool::Reset() {
    const std::vector<Engine::Handle<ThrowableView>> active = std::move(_active);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _active.clear();
    for (const auto& handle : active) {
        ThrowableView* view = handle.Get();
        if (!view) continue;
        view->StopTrail();
        view->DisableCollider();
        view->GetGameObject().SetActive(false);
        _free.emplace_back(view);
    }
}

} // namespace Game::Utils
