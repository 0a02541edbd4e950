/*
 * Ties the skin model to the game's events. The constructor makes sure the bundles exist before it
 * subscribes, so a load finds skins to apply its states to. Stored states go in first, the
 * always-equipped rule fills what they left open, and only then are listeners told, so they find
 * the worn hat settled.
 */
#include "game/features/skinshop/SkinShopStateController.h"

#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"

namespace Game {

using namespace Events;

SkinShopStateController::SkinShopStateController(std::shared_ptr<SkinShopModel> model, std::shared_ptr<SkinShopSettings> settings)
    : _model(std::move(model)), _settings(std::move(settings)) {
    if (!_model->IsInitialized()) _model->InitBundles(_settings->Bundles);
    // This subscribes to the model's own signal directly, so OnDispose has to remove it by hand;
    // the model is shared and may outlive the controller.
    _model->NewSkinCollected.AddListener(this, &SkinShopStateController::OnNewSkinCollected);
    AddListener(GameEvents::PlayerStateLoaded, this, &SkinShopStateController::OnPlayerStateLoaded);
    AddListener(SkinShopEvents::SkinUnlocked, this, &SkinShopStateController::Save);
    // The lambda drops the SkinType that SkinChanged carries, as Save takes no argument and writes
    // the whole catalogue.
    AddListener(SkinShopEvents::SkinChanged, [this] { Save(); });
    AddListener(LevelEvents::Next, this, &SkinShopStateController::Save);
}

void SkinShopStateController::OnDispose() { _model->NewSkinCollected.RemoveListener(this, &SkinShopStateController::OnNewSkinCollected); }

void SkinShopStateController::OnNewSkinCollected() { DispatchEvent(SkinShopEvents::NewSkinCollected); }

void SkinShopStateController::OnPlayerStateLoaded() {
    if (App::IsProgressAvailable()) _model->LoadState();
    SetUpAlwaysEquipped(*_model, *_settings);
    LogInfo("Hat catalogue loaded: " + std::to_string(_model->GetSkinsCount(SkinType::Hat)) + " hats, worn: " +
            (_model->HasActiveSkin(SkinType::Hat) ? _model->GetActiveSkinData(SkinType::Hat)->Name() : std::string("none")));
    DispatchEvent(SkinShopEvents::SkinShopLoaded);
}

void SkinShopStateController::SetUpAlwaysEquipped(SkinShopModel& model, const SkinShopSettings& settings) {
    for (const SkinShopBundleSettingsData& bundle : settings.Bundles) {
        if (!bundle.IsAlwaysEquipped || bundle.Items.empty()) continue;
        std::shared_ptr<SkinData> first = model.GetSkinData(bundle.Type, bundle.Rarity, 0);
        // The state is written directly so that SetActiveSkin finds the hat owned and raises no
        // NewSkinCollected: a Locked first hat becomes Owned, then Equipped, silently.
        if (first->State != SkinState::Equipped) first->State = SkinState::Owned;
        if (!model.HasActiveSkin(bundle.Type)) model.SetActiveSkin(bundle.Type, bundle.Rarity, 0);
    }
}

} // namespace Game
