#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it. The check mark graphic is shown exactly while it is on.
// In a group only one toggle is on at a time; a group that does not allow switching off keeps
// its last toggle on.
class Toggle : public Behaviour<Toggle, Selectable>, public IPointerClickHandler {
public:
    Handle<Graphic> CheckMark;
    UiEvent<bool> OnValueChanged;

    Toggle() = default;
    Toggle(const Toggle& other);

    bool IsOn() const { return _isOn; }
    // Sets the state and fires OnValueChanged when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    // Sets the state without telling anyone (the group still switches the others off, silently).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

class ToggleGroup : public Behaviour<ToggleGroup> {
public:
    bool AllowSwitchOff = false;

    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Behaviour<ToggleGroup>(other), AllowSwitchOff(other.AllowSwitchOff) {}

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    // Every other toggle of the group goes off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void SetAllTogglesOff(bool notify = true);
    // Ensures one toggle is on when the group does not allow none.
    void EnsureValidState();

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

private:
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace Engine
