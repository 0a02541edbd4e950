/*
 * Lays out the interface kit's widgets by hand on one canvas, localizes them and reports where
 * their texts land on the screen. BuildScene makes the camera, canvas and safe area, then lets a
 * builder fill the safe area. While building, the builder collects the localized views in shared
 * lists, which go to the localization service once they are complete, and records label handles in
 * the gallery. Update later walks those handles a single time and logs a measured box for each
 * living label.
 */
#include "game/devtools/gallery/KitGallery.h"

#include "engine/core/Log.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/tweens/AlphaTweens.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "framework/formatters/LongFormatter.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/ui/kit/BalanceAutosizeComponent.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/Decorations.h"
#include "game/ui/kit/HidableObject.h"
#include "game/ui/kit/LayoutButton.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/RewardsButtons.h"
#include "game/ui/kit/SafeArea.h"
#include "game/ui/kit/SimpleLayout.h"
#include "game/ui/kit/TextButton.h"
#include "game/ui/localization/LocalizationService.h"

#include <algorithm>
#include <cstdio>

namespace Game {

using Engine::GameObject;
using Engine::Vector2;

namespace {

const Engine::Color White = Engine::Color::White();

std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) { return Engine::Resources::Load<Engine::Sprite>(path); }

using KitWidgets::Place;

} // namespace

// Builds the gallery's widgets under the safe area and collects the localized views.
struct KitGalleryBuilder {
    KitGallery& Gallery;
    Engine::Transform& Root;
    // These three lists are shared pointers because the localization service receives them after
    // the build. Their elements are plain pointers to components that belong to the scene's
    // objects.
    std::shared_ptr<std::vector<LocalizedTextView*>> Texts = std::make_shared<std::vector<LocalizedTextView*>>();
    std::shared_ptr<std::vector<LocalizedButtonView*>> Buttons = std::make_shared<std::vector<LocalizedButtonView*>>();
    std::shared_ptr<std::vector<LegacyLocalizedTextView*>> Legacy = std::make_shared<std::vector<LegacyLocalizedTextView*>>();

    static Engine::Label* AddLabel(Engine::Transform& parent, const std::string& name, float fontSize, bool bold,
                                   Vector2 position, Vector2 size = {1000.0f, 0.0f}) {
        return KitWidgets::Label(parent, name, fontSize, bold, position, size);
    }
    // Puts a label on the list that Update logs. The handle lets Update skip a label that has gone
    // by then. Labels made with AddLabel alone, such as the reward amounts, are not logged.
    void Track(const std::string& id, Engine::Label* label) { Gallery._labels.push_back({id, Engine::Handle<Engine::Label>(label)}); }

    void Text(Engine::Transform& parent, const std::string& id, float fontSize, bool bold, Vector2 position) {
        // The view goes to the service's list and its label to the gallery's: the first gets it
        // translated, the second gets it measured.
        LocalizedTextView* view = KitWidgets::LocalizedLabel(parent, id, fontSize, bold, position);
        Texts->push_back(view);
        Track(id, view->GetComponent<Engine::Label>());
    }

    // A panel button with a bold label, its width following the label.
    template <class T>
    T* Button(const std::string& id, Vector2 position, float height, std::string_view sprite = KitSprites::PanelActive,
              float labelY = 0.0f) {
        // T must offer a _textField handle, and the object must carry a LocalizedButtonView. Only
        // these common parts are handled here; icons, amounts and states are set by the caller on
        // the returned button.
        T* button = KitWidgets::PanelButton<T>(Root, id, position, height, sprite, labelY);
        Buttons->push_back(button->template GetComponent<LocalizedButtonView>());
        Track(id, button->_textField.Get());
        return button;
    }

    static Engine::Image* Icon(Engine::Transform& parent, std::string_view sprite, Vector2 size, Vector2 position,
                               Engine::Color color = White, Vector2 anchor = {0.5f, 0.5f}) {
        return KitWidgets::Icon(parent, sprite, size, position, color, anchor);
    }

    // A label and a gem under a button's label: the amount of a reward.
    Engine::RectTransform* Amount(Engine::Transform& parent, Engine::Label*& text, float y) {
        // The label comes back through the reference parameter and the rectangle as the result,
        // because one kind of button needs both and the other just the label.
        GameObject* object = GameObject::Create("Rewards", &parent);
        auto& rect = Place(*object, {240.0f, 64.0f}, {0.0f, y});
        // The amount ends just right of the centre, the gem after it: the pair sits about centred.
        text = AddLabel(object->GetTransform(), "Amount", 52.0f, true, {-70.0f, 0.0f}, {240.0f, 64.0f});
        // The label is 240 wide and centred at -70, so its right edge is at 50. The gem is 56 wide
        // and centred at 84, so it starts at 56. The gap of 6 stays the same however many digits
        // the amount has, since the text grows to the left.
        text->Alignment = Engine::TextAnchor::MiddleRight;
        Icon(object->GetTransform(), KitSprites::Gem, {56.0f, 56.0f}, {84.0f, 0.0f});
        return &rect;
    }

    void Build() {
        Text(Root, "Win_Title", 96.0f, true, {0.0f, 800.0f});

        auto* cont = Button<TextButton>("Common_Continue", {0.0f, 610.0f}, 150.0f);
        (void)cont;

        auto* cta = Button<CtaButton>("Revive_Button", {0.0f, 420.0f}, 150.0f);
        // The last argument anchors the icon to the middle of the button's left edge instead of
        // its centre.
        cta->_videoIcon = Icon(cta->GetTransform(), KitSprites::VideoCamera, {84.0f, 84.0f}, {0.0f, 0.0f}, White, {0.0f, 0.5f});
        cta->_iconSpacing = 20;

        // The button is 200 high, so it reaches 100 either way from its centre. The caption is
        // raised to 36 and the amount, 64 high, is centred at -46, so it ends at -78, still inside
        // the panel.
        auto* claim = Button<CtaRewardsButton>("Win_ClaimMore", {0.0f, 200.0f}, 200.0f, KitSprites::PanelActive, 36.0f);
        claim->_videoIcon = Icon(claim->GetTransform(), KitSprites::VideoCamera, {84.0f, 84.0f}, {0.0f, 0.0f}, White, {0.0f, 0.5f});
        claim->_iconSpacing = 20;
        Engine::Label* claimAmount = nullptr;
        claim->_rewardsTransform = Amount(claim->GetTransform(), claimAmount, -46.0f);
        // The label is assigned before SetRewards is called, so that the amount has a text to go
        // to.
        claim->_rewardsText = claimAmount;
        Corvane::Formatters::LongFormatter thousands({{1000, 1000.0f, "{0:0.#}K"}});
        // 1500 lies above the formatter's single threshold of 1000, so this button shows an amount
        // long enough to be shortened; the next one gets 250 and no formatter.
        claim->SetRewards(1500, &thousands);

        auto* rewards = Button<RewardsButton>("Common_Claim", {0.0f, -10.0f}, 200.0f, KitSprites::PanelActive, 36.0f);
        Engine::Label* rewardsAmount = nullptr;
        Amount(rewards->GetTransform(), rewardsAmount, -46.0f);
        rewards->_rewardsText = rewardsAmount;
        rewards->SetRewards(250, nullptr);

        auto* selected = Button<TextButton>("Monsters_Selected", {-250.0f, -200.0f}, 140.0f);
        selected->SetSelected(true);
        auto* disabled = Button<TextButton>("Fail_TryAgain", {250.0f, -200.0f}, 140.0f);
        // Set before the button is disabled, so the value is in place when the state changes.
        disabled->_disabledTextAlpha = 0.75f;
        disabled->SetEnabled(false);

        // A row of round icon buttons, each with its caption, laid out by the row.
        GameObject* row = GameObject::Create("IconRow", &Root);
        auto& rowRect = Place(*row, {1000.0f, 220.0f}, {0.0f, -420.0f});
        auto* layout = row->AddComponent<SimpleLayout>();
        layout->_alignment = SimpleLayout::Alignment::Horizontal;
        layout->_childAlignment = Engine::TextAnchor::MiddleCenter; // the row's fraction: centred
        layout->_rectTransform = &rowRect;
        // Three cells of 260 and two gaps of 60 take 900 units, which fits the row's 1000. A
        // fourth cell would need 1220.
        layout->_spacing = 60.0f;
        struct IconButton {
            std::string_view Sprite;
            const char* Caption;
            Engine::Color Tint;
        };
        // The caption string does several jobs: it names the cell and the button object, and it is
        // the id of the localized text below the icon.
        for (const IconButton& entry : {IconButton{KitSprites::Gear, "Hud_Settings", Engine::Color(0.36f, 0.42f, 0.86f, 1.0f)},
                                        IconButton{KitSprites::MonsterHead, "Hud_Monsters", Engine::Color(0.85f, 0.3f, 0.5f, 1.0f)},
                                        IconButton{KitSprites::Restart, "Hud_Restart", Engine::Color(0.2f, 0.62f, 0.58f, 1.0f)}}) {
            GameObject* cell = GameObject::Create(std::string(entry.Caption) + "Cell", &row->GetTransform());
            auto& cellRect = Engine::RectTransform::Of(*cell);
            // The cell, not the circle, is what the row lays out, so it must have room for both.
            // The circle spans -40 to 100 and the caption is centred at -80, within the cell's 110
            // either way.
            cellRect.SetSizeDelta({260.0f, 220.0f});
            GameObject* buttonObject = GameObject::Create(entry.Caption, &cell->GetTransform());
            Place(*buttonObject, {140.0f, 140.0f}, {0.0f, 30.0f});
            auto* circle = buttonObject->AddComponent<Engine::Image>();
            circle->SetSprite(Sprite(KitSprites::Circle));
            circle->SetColor(entry.Tint);
            Engine::Image* icon = Icon(buttonObject->GetTransform(), entry.Sprite, {92.0f, 92.0f}, {0.0f, 0.0f});
            // The gear alone turns. The sprite's path identifies the entry, so no extra field is
            // needed in the table.
            if (entry.Sprite == KitSprites::Gear) icon->GetGameObject().AddComponent<AutoRotationComponent>()->_rotationSpeed = -45.0f;
            auto* button = buttonObject->AddComponent<SimpleButton>();
            button->_background = circle;
            button->_enableStates = true; // the circle is every state's sprite
            buttonObject->AddComponent<LayoutButton>();
            Text(cell->GetTransform(), entry.Caption, 44.0f, false, {0.0f, -80.0f});
            // Children are laid out from this list, so a cell must be added here as well as being
            // parented to the row.
            layout->_children.push_back(&cellRect);
        }
        // Called after the loop, when the list holds every cell and the spacing and alignment are
        // set.
        layout->Redraw();

        // The gems balance: rays behind a gem, the plate sized by its text.
        GameObject* balance = GameObject::Create("Balance", &Root);
        auto& plateRect = Place(*balance, {190.0f, 110.0f}, {60.0f, -640.0f});
        auto* plate = balance->AddComponent<Engine::Image>();
        plate->Type = Engine::ImageType::Sliced;
        plate->SetSprite(Sprite(KitSprites::PanelDisabled));
        GameObject* raysObject = GameObject::Create("Rays", &balance->GetTransform());
        // The rays share the gem's anchor and offset, so both have the same centre on the plate's
        // left side. They are created before the gem so that they lie behind it.
        Place(*raysObject, {10.0f, 10.0f}, {-60.0f, 0.0f}, {0.0f, 0.5f});
        auto* rays = raysObject->AddComponent<RaysComponent>();
        // Makes one bar centred on the rays object. It is pure decoration, so it is taken out of
        // raycasts and cannot catch a touch meant for something else.
        auto ray = [&](const char* name, Vector2 size, float alpha) {
            GameObject* object = GameObject::Create(name, &raysObject->GetTransform());
            Place(*object, size, {0.0f, 0.0f});
            auto* image = object->AddComponent<Engine::Image>();
            image->SetColor(Engine::Color(1.0f, 0.86f, 0.35f, alpha));
            image->RaycastTarget = false;
            return image;
        };
        // One bar lies flat and the other stands upright, forming a cross. Each is 170 long
        // against the gem's 96, so 37 units show beyond the gem at either end.
        Engine::Image* rayA = ray("RayA", {170.0f, 14.0f}, 0.55f);
        Engine::Image* rayB = ray("RayB", {14.0f, 170.0f}, 0.4f);
        rays->_transformA = &rayA->GetTransform();
        rays->_transformB = &rayB->GetTransform();
        Icon(balance->GetTransform(), KitSprites::Gem, {96.0f, 96.0f}, {-60.0f, 0.0f}, White, {0.0f, 0.5f});
        // A fixed number rather than a localized text: it is in none of the service's lists and is
        // not tracked for the log.
        Engine::Label* value = AddLabel(balance->GetTransform(), "12345", 56.0f, true, {30.0f, 0.0f}, {400.0f, 90.0f});
        auto* autosize = balance->AddComponent<BalanceAutosizeComponent>();
        autosize->_valueText = value;
        autosize->_rectTransform = &plateRect;
        // The plate's width of 190 is just a starting value; the redraw comes once the component
        // knows both the text to measure and the rectangle to size.
        autosize->Redraw();

        // A hint that shows with its tween after a short delay (the older plain label kind).
        GameObject* hint = GameObject::Create("Hint", &Root);
        Place(*hint, {900.0f, 130.0f}, {0.0f, -820.0f});
        auto* hintImage = hint->AddComponent<Engine::Image>();
        hintImage->Type = Engine::ImageType::Sliced;
        hintImage->SetSprite(Sprite(KitSprites::PanelSelected));
        auto* group = hint->AddComponent<Engine::CanvasGroup>();
        auto* fade = hint->AddComponent<Corvane::Animation::TweenCanvasAlpha>();
        // The tween drives the canvas group's alpha, so the panel and its label fade in together
        // from 0 to 1.
        fade->SetTarget(group);
        fade->SetValue(0.0f, 1.0f);
        fade->SetTimings(0.25f, 0.0f);
        auto* hidable = hint->AddComponent<HidableObject>();
        hidable->_canvasGroup = group;
        hidable->_showTween = fade;
        hidable->_showDelay = 0.1f;
        Engine::Label* hintLabel = AddLabel(hint->GetTransform(), "Tutorial_Swipe", 52.0f, false, {0.0f, 0.0f}, {860.0f, 90.0f});
        // Without rich text, any markup in the string is shown as plain characters.
        hintLabel->RichText = false;
        // The older view is added to the label's own object, and its id, its list and the tracking
        // are filled in by hand, which Text does for the newer kind.
        auto* legacy = hintLabel->GetGameObject().AddComponent<LegacyLocalizedTextView>();
        legacy->_id = "Tutorial_Swipe";
        Legacy->push_back(legacy);
        Track("Tutorial_Swipe", hintLabel);
        // Hidden first and then asked to show, so the hint goes through its delay and tween
        // instead of simply being there from the start.
        hint->SetActive(false);
        hidable->SetVisibility(true);
    }
};

KitGallery& KitGallery::BuildScene() {
    // The kit's sprites are registered before the builder asks for any of them by path.
    KitSprites::Register();
    GameObject* root = GameObject::Create("KitGallery");
    root->SetActive(false);
    GameObject* cameraObject = GameObject::Create("Gallery Camera", &root->GetTransform());
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>()->ClearColor = Engine::Color(BackdropRed, BackdropGreen, BackdropBlue, 1.0f);
    GameObject* canvasObject = GameObject::Create("KitCanvas", &root->GetTransform());
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    GameObject* backdrop = GameObject::Create("Backdrop", &canvasObject->GetTransform());
    auto& backdropRect = Engine::RectTransform::Of(*backdrop);
    // Anchors at opposite corners with no size difference stretch the backdrop over the whole
    // canvas. It is a sibling of the safe area, not its child, so the colour also fills the
    // margins the widgets keep clear of.
    backdropRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdropRect.SetSizeDelta({0.0f, 0.0f});
    backdrop->AddComponent<Engine::Image>()->SetColor(Engine::Color(BackdropRed, BackdropGreen, BackdropBlue, 1.0f));
    GameObject* safe = GameObject::Create("SafeArea", &canvasObject->GetTransform());
    auto& safeRect = Engine::RectTransform::Of(*safe);
    safeRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    safeRect.SetSizeDelta({0.0f, 0.0f});
    safe->AddComponent<SafeArea>();
    auto* gallery = root->AddComponent<KitGallery>();
    root->SetActive(true);
    // The builder only borrows the gallery and the safe area's transform, and is needed no longer
    // than this function.
    KitGalleryBuilder builder{*gallery, safe->GetTransform()};
    builder.Build();
    // Filled as the infrastructure module's service fills the views of the game scene.
    gallery->_localization = std::make_shared<LocalizationService>(builder.Texts, builder.Buttons, builder.Legacy);
    Engine::Log::Info(std::string("[KitGallery] language ") + Engine::DeviceLanguage::Name(gallery->_localization->Language()));
    return *gallery;
}

// Nothing is left to do here, because BuildScene makes the widgets and the service itself.
void KitGallery::Start() {}

std::vector<float> KitGallery::ScreenBox(const Engine::Label& label) {
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. Their width on screen
    // over the rectangle's own width gives the scale: 800 units drawn across 400 pixels give 0.5.
    // The divisor is kept at 1 or more, so an empty rectangle does not divide by zero.
    Engine::Vector3 corners[4];
    label.GetRectTransform().GetWorldCorners(corners);
    // Overlay canvas: world space is screen pixels. The text is centred in its rectangle
    // unless aligned right.
    float scale = (corners[2].x - corners[0].x) / std::max(label.GetRectTransform().Rect().Width, 1.0f);
    // The height comes from the rendered text, because labels may have a rectangle of no height,
    // as AddLabel's default size does.
    float width = label.RenderedWidth() * scale, height = label.RenderedSize().y * scale;
    float cy = (corners[0].y + corners[1].y) * 0.5f;
    // For a rectangle from 100 to 500 and a text 150 pixels wide, the centred box runs from 225 to
    // 375. With right alignment the next line moves it to 350 to 500.
    float x0 = (corners[0].x + corners[2].x - width) * 0.5f;
    if (label.Alignment == Engine::TextAnchor::MiddleRight) x0 = corners[2].x - width;
    return {x0, cy - height * 0.5f, x0 + width, cy + height * 0.5f};
}

void KitGallery::Update() {
    // The test is for equality, so the boxes are logged on the fifth update and not again on the
    // ones that follow.
    if (++_frames != LogFrame) return;
    for (const LabelEntry& entry : _labels) {
        Engine::Label* label = entry.Label.Get();
        if (!label) continue;
        // The mesh is brought up to date first, so that the size and the count of missing glyphs
        // belong to the text now shown.
        label->ForceMeshUpdate();
        std::vector<float> box = ScreenBox(*label);
        char line[256];
        std::snprintf(line, sizeof line, "[KitGallery] label %s %.1f %.1f %.1f %.1f missing %d", entry.Id.c_str(), box[0], box[1],
                      box[2], box[3], label->MissingGlyphCount());
        Engine::Log::Info(line);
    }
}

} // namespace Game
