/*
 * Builds a small scene with a camera, a canvas and the win popup, fills the popup with fixed
 * sample values, and later logs where its parts landed on screen. BuildScene puts everything under
 * one root, localizes the texts and shows the popup. Update then counts frames and, at LogFrame,
 * writes one log line per rectangle found and per label with text. The two share the handle to the
 * view, which BuildScene sets and Update reads.
 */
#include "game/devtools/gallery/WinPopupGallery.h"

#include "engine/core/Log.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/formatters/LongFormatter.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/popups/PopupSprites.h"
#include "game/content/popups/PopupsContent.h"
#include "game/devtools/gallery/KitGallery.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/RewardsButtons.h"
#include "game/ui/localization/LocalizationService.h"
#include "game/ui/popups/level/WinPopupController.h"
#include "game/ui/popups/level/WinPopupView.h"

#include <cstdio>

namespace Game {

using Engine::GameObject;

namespace {

void LogRect(const char* name, const Engine::RectTransform& rect) {
    Engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal to each other, so their x and y are enough to describe the
    // whole rectangle.
    char line[200];
    std::snprintf(line, sizeof line, "[WinPopupGallery] rect %s %.1f %.1f %.1f %.1f", name, corners[0].x, corners[0].y, corners[2].x,
                  corners[2].y);
    Engine::Log::Info(line);
}

} // namespace

WinPopupGallery& WinPopupGallery::BuildScene() {
    KitSprites::Register();
    PopupSprites::Register();
    GameObject* root = GameObject::Create("WinPopupGallery");
    // The root stays inactive while children and components are added, and is switched on only
    // when the popup and the gallery component both exist.
    root->SetActive(false);
    GameObject* cameraObject = GameObject::Create("Gallery Camera", &root->GetTransform());
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>()->ClearColor =
        Engine::Color(KitGallery::BackdropRed, KitGallery::BackdropGreen, KitGallery::BackdropBlue, 1.0f);
    GameObject* canvasObject = GameObject::Create("PopupCanvas", &root->GetTransform());
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    WinPopupView& view = PopupsContent::BuildWin(canvasObject->GetTransform());
    auto* gallery = root->AddComponent<WinPopupGallery>();
    root->SetActive(true);
    gallery->_view = &view;
    // Filled as the infrastructure module's service fills the views of the game scene.
    auto texts = std::make_shared<std::vector<LocalizedTextView*>>(root->GetComponentsInChildren<LocalizedTextView>(true));
    auto buttons = std::make_shared<std::vector<LocalizedButtonView*>>(root->GetComponentsInChildren<LocalizedButtonView>(true));
    // The gallery shares ownership of the service, so it lives at least as long as the component;
    // the local reference below only borrows it.
    gallery->_localization = std::make_shared<LocalizationService>(texts, buttons, nullptr);
    const LocalizationService& localization = *gallery->_localization;
    Engine::Log::Info(std::string("[WinPopupGallery] language ") + Engine::DeviceLanguage::Name(localization.Language()));
    // The third level's win, as the popup shows it with ads on.
    const Corvane::Formatters::LongFormatter formatter;
    view.SetLevelNumber(localization.Format(WinPopupController::LevelFormat, 3));
    // The sample figures agree with each other: the default reward of 120 times the multiplier 3
    // gives the 360 shown here.
    view.SetMultipliedRewards(localization.Format(WinPopupController::ClaimFormat, 3.0f), 360, formatter);
    view.SetDefaultRewards(120, formatter);
    view.SetScore(120, formatter);
    view.SetAdsEnabled(true);
    view.SetGaugeEnabled(true);
    view.SetGaugeArrowAngle(30.0f);
    view.SetChestVisibility(false);
    view.SetInteractable(true);
    view.Show();
    return *gallery;
}

void WinPopupGallery::Update() {
    // The equality test lets the body run on one frame only, the 40th update. If the view is gone
    // by then, nothing is logged and there is no later try.
    if (++_frames != LogFrame) return;
    WinPopupView* view = _view.Get();
    if (!view) return;
    if (Engine::Transform* panel = view->GetTransform().Find("Panel")) LogRect("panel", Engine::RectTransform::Of(panel->GetGameObject()));
    if (CtaRewardsButton* button = view->_buttonClaimX.Get()) LogRect("claimx", Engine::RectTransform::Of(button->GetGameObject()));
    if (RewardsButton* button = view->_buttonClaim.Get()) LogRect("claim", Engine::RectTransform::Of(button->GetGameObject()));
    int index = 0;
    for (Engine::Label* label : view->GetGameObject().GetComponentsInChildren<Engine::Label>(false)) {
        // Empty labels are skipped before index++ runs, so the logged numbers have no gaps: with
        // the second of three labels empty, the others are 0 and 1.
        if (label->Text().empty()) continue;
        label->ForceMeshUpdate();
        const std::vector<float> box = KitGallery::ScreenBox(*label);
        char line[256];
        std::snprintf(line, sizeof line, "[WinPopupGallery] label %d_%s %.1f %.1f %.1f %.1f missing %d", index++,
                      label->GetGameObject().Name().c_str(), box[0], box[1], box[2], box[3], label->MissingGlyphCount());
        Engine::Log::Info(line);
    }
}

} // namespace Game
