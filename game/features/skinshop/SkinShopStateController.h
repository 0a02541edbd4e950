#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/features/skinshop/model/SkinShopSettings.h"

#include <memory>

namespace Game {

// Loads and saves the hat catalogue: at PlayerStateLoaded it applies the stored document (when
// progress loading is available), puts on the always-equipped hats and raises SkinShopLoaded;
// it saves on SkinUnlocked, SkinChanged and LevelEvents.Next, and relays the model's
// NewSkinCollected as an event. It builds the catalogue when nobody has yet, so the catalogue
// exists before the player state loads even while the shop popup is not in the game.
class SkinShopStateController : public Corvane::Essence::Controller {
public:
    SkinShopStateController(std::shared_ptr<SkinShopModel> model, std::shared_ptr<SkinShopSettings> settings);

    // Skin 0 of every always-equipped bundle owned, and worn while nothing else of its type is.
    static void SetUpAlwaysEquipped(SkinShopModel& model, const SkinShopSettings& settings);

protected:
    void OnDispose() override;

private:
    void OnPlayerStateLoaded();
    void OnNewSkinCollected();
    void Save() { _model->SaveState(); }

    std::shared_ptr<SkinShopModel> _model;
    std::shared_ptr<SkinShopSettings> _settings;
};
REFLECT_TYPE(SkinShopStateController, Corvane::Essence::Controller);

} // namespace Game
