#pragma once

#include "engine/reflect/Reflect.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvane::Popups {

class AbstractPopupController;

// The registry from popup name to popup controller type, filled while the context binds (by the
// composition root and the feature modules). Names compare exactly. The order of registration is
// the order in which the popups manager creates the controllers.
//
// A registered controller type must also be bound as a controller created on request
// (BindController<T>().NonLazy()), and the view its constructor takes must be bound.
class PopupsControllerData {
public:
    using Registration = std::pair<std::string, const Engine::Type*>;

    PopupsControllerData() = default;

    // A name registered twice logs an error and keeps the first registration.
    template <class T>
    void RegisterPopup(const std::string& type) {
        static_assert(std::is_base_of_v<AbstractPopupController, T>, "T must be a popup controller");
        RegisterPopup(type, Engine::TypeOf<T>());
    }
    void RegisterPopup(const std::string& type, const Engine::Type& controllerType);

    // In registration order.
    const std::vector<Registration>& RegisteredTypes() const { return _registeredTypes; }
    // Null when the name is not registered.
    const Engine::Type* Find(const std::string& type) const;

private:
    std::vector<Registration> _registeredTypes;
};
REFLECT_TYPE(PopupsControllerData);

} // namespace Corvane::Popups
