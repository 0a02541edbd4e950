#pragma once

#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/ab/ABMenuItem.h"
#include "game/shell/ab/ABModel.h"
#include "game/ui/kit/HidableObject.h"
#include "game/ui/kit/SimpleButton.h"

#include <memory>
#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

// The developer's A/B menu (nothing shows it): a row per A/B variable with the stored value;
// confirming writes the rows into the model, stores it under "ABModel" and closes the menu.
class ABMenu : public Engine::Behaviour<ABMenu, HidableObject> {
public:
    // Set when the menu is built.
    Engine::Handle<ABMenuItem> _abMenuItem;
    Engine::Handle<SimpleButton> _confirmButton;
    Engine::Handle<Engine::Transform> _contentContainer;

    ABMenu() = default;
    ABMenu(const ABMenu&) = delete;

    // The menu's model: none until the menu (or a reader) first loads it.
    static std::shared_ptr<ABModel> Model() { return ABMenuModel::Get(); }

    Engine::Task<> ShowAsync();
    bool IsClosed() const { return _isClosed; }
    const std::vector<Engine::Handle<ABMenuItem>>& Items() const { return _items; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();

    std::vector<Engine::Handle<ABMenuItem>> _items;
    bool _isClosed = false;
    bool _isWired = false;
};

} // namespace Game
