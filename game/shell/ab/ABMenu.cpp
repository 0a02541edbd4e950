/*
 * Fills the menu with a row per A/B variable and keeps its caller waiting until the confirm button
 * is clicked. ShowAsync loads the model and builds the rows, which hold their edited counters
 * themselves; Hide copies the counters back, saves them and sets _isClosed, which ends the wait.
 */
#include "game/shell/ab/ABMenu.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/shell/data/GameEnum.h"

namespace Game {

void ABMenu::Awake() {
    HidableObject::Awake();
    // A second Awake must not add the listener again, or one click would run Hide twice.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* confirm = _confirmButton.Get()) confirm->Clicked().AddListener(this, &ABMenu::Hide);
}

void ABMenu::OnDestroy() {
    if (_isWired)
        if (SimpleButton* confirm = _confirmButton.Get()) confirm->Clicked().RemoveListener(this, &ABMenu::Hide);
    _isWired = false;
    HidableObject::OnDestroy();
}

Engine::Task<> ABMenu::ShowAsync() {
    // A handle instead of this, because the menu can be destroyed during the wait; the condition
    // below then ends the wait too.
    Engine::Handle<ABMenu> self(this);
    // A menu shown again starts from fresh rows of the stored values.
    _isClosed = false;
    for (const Engine::Handle<ABMenuItem>& old : _items)
        if (ABMenuItem* row = old.Get()) Engine::Object::Destroy(&row->GetGameObject());
    _items.clear();
    GetGameObject().SetActive(true);
    ABModel& model = ABMenuModel::Load();
    ABMenuItem* item = _abMenuItem.Get();
    if (item) {
        for (ABVariables variable : CorvaneEnumValues(ABVariables{})) {
            ABMenuItem* row = Engine::Object::Instantiate(*item, _contentContainer.Get());
            row->GetGameObject().SetActive(true);
            row->SetNameText(variable);
            row->SetValue(model.GetValue(variable));
            _items.emplace_back(row);
        }
    }
    // Named first: g++ 12 mishandles temporaries holding shared state inside co_await.
    Engine::WaitUntil answered([self] { return !self || self->_isClosed; });
    co_await answered;
}

void ABMenu::Hide() {
    // Uses Get, not Load, which would read storage again. Without a model nothing is saved, but
    // the menu still closes.
    if (std::shared_ptr<ABModel> model = ABMenuModel::Get()) {
        for (const Engine::Handle<ABMenuItem>& handle : _items)
            if (ABMenuItem* row = handle.Get()) model->UpdateState(row->Variable(), row->Counter());
        model->SaveState();
    }
    _isClosed = true;
    GetGameObject().SetActive(false);
}

} // namespace Game
