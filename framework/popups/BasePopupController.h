#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/popups/AbstractPopupController.h"

#include <memory>
#include <type_traits>

namespace Corvane::Popups {

// The base of a game popup: BasePopupController<> shows without data, BasePopupController<T>
// with the data of type T that its request carried. ShowPopup marks the popup Active, runs the
// popup's own show hook (where it fills and shows its view) and then raises OnShow.
template <class T = void>
class BasePopupController;

template <>
class BasePopupController<void> : public AbstractPopupController {
public:
    void ShowPopup() override;

protected:
    explicit BasePopupController(Engine::Component& popupView) : AbstractPopupController(popupView) {}
    virtual void OnPopupShown() = 0;
};

// T is a class or a plain value record. A request is accepted when its data is a T: the data
// is shared when the request owns it (a shared object, or a value boxed by Engine::AnyRef::Box,
// which is already a copy) and copied when it only refers to it. Any other data, or none, is
// rejected with an error from this controller's log and leaves the state Unknown; the manager
// then neither queues the popup nor marks its name.
template <class T>
class BasePopupController : public AbstractPopupController {
public:
    void Request(Engine::AnyRef data = nullptr) override {
        if (T* value = data.Get<T>()) {
            if constexpr (std::is_copy_constructible_v<T>) {
                _popupData = data.IsOwning() ? data.As<T>() : std::make_shared<T>(*value);
            } else {
                _popupData = data.As<T>(); // not copyable: the requester keeps it alive
            }
            SetState(PopupState::Requested);
        } else {
            LogError("Popup requires argument of type " + Engine::TypeOf<T>().Name() + ".");
            SetState(PopupState::Unknown);
        }
    }

    void ShowPopup() override {
        SetState(PopupState::Active);
        OnPopupShown(*_popupData);
        OnShow.Invoke(Type());
    }

protected:
    explicit BasePopupController(Engine::Component& popupView) : AbstractPopupController(popupView) {}
    virtual void OnPopupShown(const T& data) = 0;

    // The data of the last accepted request.
    std::shared_ptr<T> _popupData;
};

// The registry knows both bases, so that concrete popups (REFLECT_TYPE(WinPopupController,
// Corvane::Popups::BasePopupController<WinData>)) reach Controller.
template <class T>
const Engine::Type& ReflectTypeOf(Engine::TypeTag<BasePopupController<T>>) {
    return Engine::Detail::DeclareType<false, BasePopupController<T>, AbstractPopupController>();
}
template <class T>
constexpr bool ReflectIsInterface(Engine::TypeTag<BasePopupController<T>>) {
    return false;
}

} // namespace Corvane::Popups
