#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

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
};
REFLECT_TYPE(SkinShopFeature);

} // namespace Game
