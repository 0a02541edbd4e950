#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

#include <string>
#include <vector>

namespace Game {

// The hat shop module. Always available.
//
// Rows, in order:
//   SkinShopModel (one instance), SkinShopService, ISkinShopEconomyService -> SkinShopEconomyService
//   (the views EarnGemsButtonView, SkinShopButtonView, SkinShopPopupView and the controller
//    EarnGemsButtonController come with the hat shop's interface)
//   HeroSkinController, made at start-up
//   (SkinShopButtonController, SkinShopPopupController with the popup "SkinShop" come with the
//    hat shop's interface)
//   SkinShopStateController, made at start-up
class SkinShopFeature : public Corvane::Essence::FeatureBase {
public:
    SkinShopFeature() = default;

    void OnFeatureEnabled() override;

    // The types bound, in order ("Game.SkinShopModel", ...).
    const std::vector<std::string>& BoundTypes() const { return _boundTypes; }

private:
    template <class T>
    void Bound() {
        _boundTypes.push_back(Engine::TypeOf<T>().FullName());
    }

    std::vector<std::string> _boundTypes;
};
REFLECT_TYPE(SkinShopFeature);

} // namespace Game
