#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

#include <string>
#include <vector>

namespace Game {

// The infrastructure module: the localization service with the localized views of the scene,
// and the asset loader. Always available; it has no popups.
//
// Rows, in order:
//   LocalizationService (one instance, made when first asked for)
//   the lists of LocalizedTextView, LocalizedButtonView and LegacyLocalizedTextView under the
//     context's object, inactive ones included
//   IAssetsLoader -> AssetsLoadController
// The ad services, analytics, banner, store, call-to-action and reporting rows join it with the
// ads module.
class InfraFeature : public Corvane::Essence::AbstractFeature {
public:
    InfraFeature() = default;

    void OnFeatureEnabled() override;
    bool IsAvailable() override { return true; }

    // The types bound, in order ("Game.LocalizationService", ...).
    const std::vector<std::string>& BoundTypes() const { return _boundTypes; }

private:
    template <class T>
    void Bound() {
        _boundTypes.push_back(Engine::TypeOf<T>().FullName());
    }

    std::vector<std::string> _boundTypes;
};
REFLECT_TYPE(InfraFeature);

} // namespace Game
