#pragma once

#include "engine/reflect/Reflect.h"

#include <string>

namespace Corvane::Popups {

// Shows popups by their registered name, one at a time. A request joins the back of the queue,
// an additive one its front; the head of the queue is the popup on screen. Asking for a name
// that is queued or shown is refused with a warning. `data` is handed to the popup's controller
// (Engine::AnyRef::Box(value) for a value, a std::shared_ptr for a shared object).
class IPopupsManager {
public:
    virtual ~IPopupsManager() = default;
    // Hides every queued popup at once, without animations or popup events, and empties the queue.
    virtual void Clear() = 0;
    virtual void ShowPopup(const std::string& type, Engine::AnyRef data = nullptr) = 0;
    virtual void ShowPopupAdditive(const std::string& type, Engine::AnyRef data = nullptr) = 0;
    // No popup is shown and none is waiting.
    virtual bool IsEmpty() const = 0;
};
REFLECT_INTERFACE(IPopupsManager);

} // namespace Corvane::Popups
