#include "game/ui/sprites/LoadableSpritesController.h"

#include "game/shell/assets/SpriteReference.h"

#include <utility>

namespace Game {

LoadableSpritesController::LoadableSpritesController(std::shared_ptr<LoadableSpriteViewsList> views) : _views(std::move(views)) {
    if (!_views) return;
    _views->ItemAdded.AddListener(this, &LoadableSpritesController::OnItemAdded);
    // Views listed before this controller was made ask through it too.
    for (LoadableSpriteView* view : _views->Items()) OnItemAdded(view);
}

LoadableSpritesController::~LoadableSpritesController() {
    Unsubscribe();
    // A load routine left running would reach this controller after it is gone.
    if (IsInitialized()) StopAllCoroutines();
}

void LoadableSpritesController::OnDispose() {
    Unsubscribe();
    _queuedCoroutines.clear();
    _isLoading = false;
}

void LoadableSpritesController::Unsubscribe() {
    if (_views) _views->ItemAdded.RemoveListener(this, &LoadableSpritesController::OnItemAdded);
    for (const auto& handle : _subscribed) {
        if (LoadableSpriteView* view = handle.Get()) view->LoadableSpriteSet.RemoveListener(this, &LoadableSpritesController::OnLoadableSpriteSet);
    }
    _subscribed.clear();
}

void LoadableSpritesController::OnItemAdded(LoadableSpriteView* const& view) {
    if (!view) return;
    view->LoadableSpriteSet.AddListener(this, &LoadableSpritesController::OnLoadableSpriteSet);
    _subscribed.emplace_back(view);
}

void LoadableSpritesController::OnLoadableSpriteSet(const LoadableSpriteData& data) {
    if (!data.SpriteReference || !data.View) return;
    if (data.SpriteReference->IsLoaded()) {
        data.View->SetSprite(data.SpriteReference->GetInstance());
        return;
    }
    data.View->SetSpinnerActive(true);
    DropStoppedLoad();
    _queuedCoroutines.push_back(Request{data.SpriteReference, Engine::Handle<LoadableSpriteView>(data.View)});
    if (!_isLoading) StartLoading();
}

void LoadableSpritesController::Update(float) { DropStoppedLoad(); }

void LoadableSpritesController::DropStoppedLoad() {
    if (!_isLoading || !_loading) return;
    if (!_loading->IsFinished() && _loading->Coroutine().IsRunning()) return;
    // The routine was stopped with its load unfinished: that request is given up.
    _isLoading = false;
    if (!_queuedCoroutines.empty()) {
        if (LoadableSpriteView* view = _queuedCoroutines.front().View.Get()) view->SetSpinnerActive(false);
        _queuedCoroutines.pop_front();
    }
    if (!_queuedCoroutines.empty()) StartLoading();
}

void LoadableSpritesController::StartLoading() {
    _isLoading = true;
    auto handle = StartCoroutine(LoadQueue());
    // A queue of sprites already loaded may have run through before StartCoroutine returned.
    if (_isLoading) _loading = std::move(handle);
}

Engine::Routine LoadableSpritesController::LoadQueue() {
    while (!_queuedCoroutines.empty()) {
        SpriteReference* sprite = _queuedCoroutines.front().Sprite;
        {
            Engine::Routine load = sprite->LoadAsync();
            co_await std::move(load);
        }
        Apply(_queuedCoroutines.front());
        _queuedCoroutines.pop_front();
    }
    _isLoading = false;
    _loading.reset();
}

void LoadableSpritesController::Apply(const Request& request) {
    LoadableSpriteView* view = request.View.Get();
    if (!view) return; // gone while it waited
    // A failed load keeps the image as it was; the asset reference has logged why.
    if (request.Sprite->IsLoaded()) view->SetSprite(request.Sprite->GetInstance());
    view->SetSpinnerActive(false);
}

} // namespace Game
