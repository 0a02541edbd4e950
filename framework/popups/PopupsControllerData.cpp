/*
 * Scans the registrations in order, comparing names, and uses the same scan to refuse a duplicate
 * before appending.
 */
#include "framework/popups/PopupsControllerData.h"

#include "engine/core/Log.h"

namespace Corvane::Popups {

void PopupsControllerData::RegisterPopup(const std::string& type, const Engine::Type& controllerType) {
    if (Find(type)) {
        Engine::Log::Error("Trying to register \"" + type + "\" popup twice.");
        return;
    }
    // Just the address is stored, so the Type object must outlive this registry.
    _registeredTypes.emplace_back(type, &controllerType);
}

const Engine::Type* PopupsControllerData::Find(const std::string& type) const {
    for (const auto& [name, controllerType] : _registeredTypes) {
        if (name == type) return controllerType;
    }
    return nullptr;
}

} // namespace Corvane::Popups
