#pragma once

#include "framework/context/ContextBase.h"
#include "framework/features/AbstractFeature.h"
#include "framework/popups/AbstractPopupController.h"
#include "framework/popups/PopupsControllerData.h"

#include <string>
#include <type_traits>

namespace Corvane::Essence {

// A feature module with popups. For each popup, OnFeatureEnabled binds the popup controller as
// a controller created on request (BindController<T>().NonLazy(); the popups manager creates it
// when it starts) and registers it under the popup's name with RegisterPopup<T>(name).
class FeatureBase : public AbstractFeature {
protected:
    FeatureBase() = default;

    // Registers T under the name in the context's PopupsControllerData; it does not bind T.
    // Raises the container's "No bindings for ..." error when the registry is not bound yet.
    template <class T>
    void RegisterPopup(const std::string& type) {
        static_assert(std::is_base_of_v<Popups::AbstractPopupController, T>, "T must be a popup controller");
        Context().GetInstance<Popups::PopupsControllerData>()->template RegisterPopup<T>(type);
    }
};

} // namespace Corvane::Essence
