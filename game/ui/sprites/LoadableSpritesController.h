#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/CorvaneCoroutine.h"
#include "framework/context/Updatable.h"
#include "game/shell/data/LoadableSprites.h"
#include "game/ui/sprites/LoadableSpriteView.h"

#include <deque>
#include <memory>
#include <vector>

namespace Game {

// Loads the sprites the views of the LoadableSpriteViewsList ask for. A sprite already in memory
// is set at once; otherwise the view's spinner shows and the request joins a queue that loads
// one sprite at a time, in the order asked, also when two requests name the same sprite (the
// second then finds it loaded). A load that fails leaves the image as it was and hides the
// spinner. When this controller's routines are stopped in the middle of a load, that request
// is dropped (its spinner hidden) on the next frame and the next one starts, so the queue
// never stalls behind a load nobody runs.
class LoadableSpritesController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    explicit LoadableSpritesController(std::shared_ptr<LoadableSpriteViewsList> views);
    ~LoadableSpritesController() override;

    // Requests waiting or loading, the loading one first.
    size_t QueuedCount() const { return _queuedCoroutines.size(); }
    bool IsLoading() const { return _isLoading; }

    void Update(float deltaTime) override;

protected:
    void OnDispose() override;

private:
    struct Request {
        SpriteReference* Sprite = nullptr;
        Engine::Handle<LoadableSpriteView> View;
    };

    void OnItemAdded(LoadableSpriteView* const& view);
    void OnLoadableSpriteSet(const LoadableSpriteData& data);
    void StartLoading();
    void DropStoppedLoad();
    Engine::Routine LoadQueue();
    static void Apply(const Request& request);
    void Unsubscribe();

    std::shared_ptr<LoadableSpriteViewsList> _views;
    std::vector<Engine::Handle<LoadableSpriteView>> _subscribed;
    std::deque<Request> _queuedCoroutines;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _loading;
    bool _isLoading = false;
};
REFLECT_TYPE(LoadableSpritesController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
