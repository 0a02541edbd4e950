#pragma once

#include "engine/reflect/Reflect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class BaseFeatureService;

// The context-wide list of feature services, bound by the composition root before any feature.
// The container owns the services; the list only refers to them.
using FeatureServicesList = std::vector<BaseFeatureService*>;

// Base of a feature's service: it registers itself in the context-wide list when created, so
// that other features can find it by feature name.
class BaseFeatureService {
public:
    virtual ~BaseFeatureService();
    BaseFeatureService(const BaseFeatureService&) = delete;
    BaseFeatureService& operator=(const BaseFeatureService&) = delete;

    virtual std::string GetFeatureName() const = 0;
    virtual bool IsActive() const = 0;

    // The first service of the list whose feature name is `name`; null when none.
    static BaseFeatureService* Find(const FeatureServicesList& services, std::string_view name);

protected:
    // Appends the new service to the list; it leaves the list again when destroyed.
    explicit BaseFeatureService(const std::shared_ptr<FeatureServicesList>& services);

private:
    std::weak_ptr<FeatureServicesList> _services;
};
REFLECT_TYPE(BaseFeatureService);

} // namespace Game
