/*
 * Shows popups from a queue whose head decides what happens next. Request checks the name, lets
 * the popup judge its data, queues it and runs UpdatePopupsQueue, which drops closed heads and
 * shows a Requested one. The popups' signals come back here and go out as PopupsEvents, and a
 * hidden popup moves the queue on.
 */
#include "framework/popups/PopupsController.h"

#include "framework/popups/PopupsEvents.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Popups {

PopupsController::PopupsController(std::shared_ptr<PopupsControllerData> popupsData)
    : _popupsData(std::move(popupsData)) {}

void PopupsController::OnInitialized() {
    // A copy: a popup's constructor may register further names, which get no controller.
    const std::vector<PopupsControllerData::Registration> registrations = _popupsData->RegisteredTypes();
    for (const auto& [type, controllerType] : registrations) {
        std::shared_ptr<Controller> created = CreateController(*controllerType);
        auto popup = std::dynamic_pointer_cast<AbstractPopupController>(created);
        if (!popup) throw std::runtime_error("Type " + controllerType->Name() + " is not a popup controller.");
        // Must equal the key in _popups, since the queue later frees the name through Type().
        popup->SetType(type);
        popup->OnShow.AddListener(this, &PopupsController::OnPopupShow);
        popup->OnHide.AddListener(this, &PopupsController::OnPopupHide);
        popup->OnHidden.AddListener(this, &PopupsController::OnPopupHidden);
        _popups[type] = std::move(popup);
    }
}

std::shared_ptr<AbstractPopupController> PopupsController::GetPopup(const std::string& type) const {
    auto it = _popups.find(type);
    return it == _popups.end() ? nullptr : it->second;
}

void PopupsController::ShowPopup(const std::string& type, Engine::AnyRef data) { Request(type, data, false); }

void PopupsController::ShowPopupAdditive(const std::string& type, Engine::AnyRef data) { Request(type, data, true); }

void PopupsController::Request(const std::string& type, const Engine::AnyRef& data, bool additive) {
    if (_activePopups.contains(type)) {
        LogWarning("Trying to show \"" + type + "\" popup twice.");
        return;
    }
    auto it = _popups.find(type);
    if (it == _popups.end()) {
        LogError("Popup with type \"" + type + "\" is not registered");
        return;
    }
    std::shared_ptr<AbstractPopupController> popup = it->second;
    popup->Request(data);
    // Rejected data: the popup logged why; it takes no place, so a valid request can follow.
    if (popup->State() == PopupState::Unknown) return;
    // An additive popup is shown at once while the one behind it stays Active. With A on screen,
    // adding B gives [B, A]; when B closes, A is the head again and, being Active, is not shown a
    // second time.
    if (additive) _popupsQueue.push_front(popup);
    else _popupsQueue.push_back(popup);
    // Marked before the update, because a popup may hide while being shown and its name must then
    // be there to erase.
    _activePopups.insert(type);
    UpdatePopupsQueue();
}

void PopupsController::UpdatePopupsQueue() {
    while (!_popupsQueue.empty()) {
        std::shared_ptr<AbstractPopupController> head = _popupsQueue.front();
        switch (head->State()) {
        case PopupState::Unknown:
        case PopupState::Closed:
            // A popup that closed behind the head keeps its place and its name until it gets here,
            // so new requests for it are refused until then.
            _popupsQueue.pop_front();
            _activePopups.erase(head->Type());
            continue;
        case PopupState::Requested:
            head->ShowPopup();
            return;
        case PopupState::Loading:
        case PopupState::Active:
            return;
        }
        return;
    }
}

void PopupsController::Clear() {
    std::deque<std::shared_ptr<AbstractPopupController>> taken;
    // Closing hooks may request popups, so the loop walks a local list while new requests go into
    // the emptied queue.
    taken.swap(_popupsQueue);
    _activePopups.clear();
    for (const auto& popup : taken) {
        // Requested again by a hook of an earlier popup's closing: it is queued anew, leave it.
        if (std::find(_popupsQueue.begin(), _popupsQueue.end(), popup) != _popupsQueue.end()) continue;
        // HidePopup would raise OnHidden and so advance the queue in the middle of the clearing.
        popup->HideInternal();
    }
}

void PopupsController::Update(float deltaTime) {
    (void)deltaTime;
    // SetState raises no signal, so a popup going from Loading back to Requested is picked up
    // here.
    UpdatePopupsQueue();
}

void PopupsController::OnPopupShow(const std::string& type) { DispatchEvent(PopupsEvents::Show, type); }

void PopupsController::OnPopupHide(const std::string& type) { DispatchEvent(PopupsEvents::Hide, type); }

void PopupsController::OnPopupHidden(const std::string& type) {
    DispatchEvent(PopupsEvents::Hidden, type);
    UpdatePopupsQueue();
}

} // namespace Corvane::Popups
