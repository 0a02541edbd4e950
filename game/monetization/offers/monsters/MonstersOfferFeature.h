#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

namespace Game {

// The monsters offer's module (available; the game does not bind it). It binds:
//   MonstersOfferPopupView (from the scene; built from primitives under the canvas when absent)
//   MonstersOfferController (start-up)
//   MonstersOfferPopupController (made by the popups manager), registered as "MonstersOffer"
// It takes MonstersOfferSettings, the monsters service, the asset loader, the video service and
// the popups manager from the context; the "MonsterUnlock" popup it opens is the game's.
class MonstersOfferFeature : public Corvane::Essence::FeatureBase {
public:
    MonstersOfferFeature() = default;

    void OnFeatureEnabled() override;
};
REFLECT_TYPE(MonstersOfferFeature);

} // namespace Game
