#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"
#include "game/shell/data/ViewTypes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {

class SpriteReference;

// A sprite to load for an image.
struct LoadableSpriteData {
    Game::SpriteReference* SpriteReference = nullptr;
    LoadableSpriteView* View = nullptr;

    LoadableSpriteData() = default;
    LoadableSpriteData(Game::SpriteReference* sprite, LoadableSpriteView* view) : SpriteReference(sprite), View(view) {}
};

// The images whose sprites are loaded on demand; the composition root binds one list.
class LoadableSpriteViewsList {
public:
    LoadableSpriteViewsList() = default;

    // Fired with each view added.
    Corvane::Signals::Signal<LoadableSpriteView*> ItemAdded;

    // Appends the view and fires ItemAdded, unless the list already holds it.
    void AddItem(LoadableSpriteView* view) {
        if (std::find(_items.begin(), _items.end(), view) != _items.end()) return;
        _items.push_back(view);
        ItemAdded.Invoke(view);
    }
    const std::vector<LoadableSpriteView*>& Items() const { return _items; }
    size_t Count() const { return _items.size(); }

private:
    std::vector<LoadableSpriteView*> _items;
};
REFLECT_TYPE(LoadableSpriteViewsList);

// Where the player is; nothing uses it.
class Location {
public:
    std::string countryCode;
    std::string regionCode;
};

} // namespace Game
