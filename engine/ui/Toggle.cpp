/*
 * Flips switches on and off and keeps those in a group exclusive. Toggles join their group's list
 * while enabled and leave it on disable or destruction. Set first applies the keep-one rule, then
 * stores the state, has the group turn the others off, and fires its own event last. The group
 * writes the other toggles' state directly, because going through Set would start the same rules
 * again.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

// The copy names the same group but is not in its list until OnEnable registers it; listeners are
// not copied.
Toggle::Toggle(const Toggle& other)
    : Behaviour<Toggle, Selectable>(other), CheckMark(other.CheckMark), _isOn(other._isOn), _group(other._group) {}

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group must be left before the handle is overwritten, or it would go on listing this
    // toggle.
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        if (_isOn) group->NotifyToggleOn(*this, false);
    }
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* group = _group.Get();
    bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    bool target = value;
    // The last toggle on in a group that needs one stays on.
    if (grouped && !value && !group->AllowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : group->ActiveToggles())
            if (t != this) othersOn = true;
        if (!othersOn) target = true;
    }
    bool changed = target != _isOn;
    _isOn = target;
    // The state is already stored here, so listeners of the toggles going off find this one on.
    // Their events come before its own.
    if (grouped && _isOn) group->NotifyToggleOn(*this, notify);
    ShowState();
    if (changed && notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::ShowState() {
    if (Graphic* mark = CheckMark.Get()) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) {
        group->Register(*this);
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this, false);
    }
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void ToggleGroup::Register(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle, so a repeat is ignored.
    for (auto& h : _toggles)
        if (h.Get() == &toggle) return;
    _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Handles to destroyed toggles are dropped in the same sweep.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [&](const Handle<Toggle>& h) { return !h.IsAlive() || h.Get() == &toggle; }),
                   _toggles.end());
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : _toggles)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

// Active here means switched on; it does not look at whether the object is active.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Toggles() returns a fresh list, so a listener that registers or unregisters a toggle does
    // not disturb this loop.
    for (Toggle* t : Toggles()) {
        if (t == &toggle || !t->IsOn()) continue;
        // Switching the others off must not bounce back through the group's keep-one rule.
        t->_isOn = false;
        t->ShowState();
        if (notify) t->OnValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) {
        if (!t->IsOn()) continue;
        // Written directly, so even a group that does not allow switching off ends with none on;
        // Set would keep the last one.
        t->_isOn = false;
        t->ShowState();
        if (notify) t->OnValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    auto toggles = Toggles();
    // The first toggle in registration order is chosen, and its listeners are told.
    if (!AllowSwitchOff && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
}

} // namespace Engine
