/*
 * Keeps a shared list of raw service pointers in step with service lifetimes: construction
 * appends, destruction erases, and Find scans from the front, passing over null entries.
 */
#include "game/shell/utils/BaseFeatureService.h"

#include <algorithm>

namespace Game {

BaseFeatureService::BaseFeatureService(const std::shared_ptr<FeatureServicesList>& services) : _services(services) {
    if (services) services->push_back(this);
}

BaseFeatureService::~BaseFeatureService() {
    // The weak pointer lets a service outlive the list; there is then nothing to leave.
    if (auto services = _services.lock()) std::erase(*services, this);
}

BaseFeatureService* BaseFeatureService::Find(const FeatureServicesList& services, std::string_view name) {
    auto it = std::find_if(services.begin(), services.end(),
                           [name](const BaseFeatureService* service) { return service && service->GetFeatureName() == name; });
    return it == services.end() ? nullptr : *it;
}

} // namespace Game
