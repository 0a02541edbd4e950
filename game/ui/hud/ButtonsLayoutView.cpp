/*
 * Gathers the on and off signals of a row's buttons into LayoutChanged, and redraws the row only
 * when RedrawLayout is called from outside.
 */
#include "game/ui/hud/ButtonsLayoutView.h"

namespace Game {

void ButtonsLayoutView::RedrawLayout() {
    if (SimpleLayout* layout = _layout.Get()) layout->Redraw();
}

void ButtonsLayoutView::Awake() {
    // The flag keeps a repeated Awake from subscribing twice, which would signal each change
    // twice. The copy constructor doesn't carry it over, so a clone wires its own buttons.
    if (_isWired) return;
    _isWired = true;
    for (const Engine::Handle<LayoutButton>& handle : _buttons) {
        if (LayoutButton* button = handle.Get()) {
            button->Activated.AddListener(this, &ButtonsLayoutView::OnButtonChanged);
            button->Deactivated.AddListener(this, &ButtonsLayoutView::OnButtonChanged);
        }
    }
}

void ButtonsLayoutView::OnDestroy() {
    if (!_isWired) return;
    for (const Engine::Handle<LayoutButton>& handle : _buttons) {
        if (LayoutButton* button = handle.Get()) {
            button->Activated.RemoveListener(this, &ButtonsLayoutView::OnButtonChanged);
            button->Deactivated.RemoveListener(this, &ButtonsLayoutView::OnButtonChanged);
        }
    }
    _isWired = false;
}

void ButtonsLayoutView::OnCloned(const Engine::CloneMap& map) {
    _layout = map.Remap(_layout);
    for (Engine::Handle<LayoutButton>& button : _buttons) button = map.Remap(button);
}

} // namespace Game
