/*
 * Builds the game's popups in code as objects under one canvas, and hands back pointers to their
 * view components. Each builder makes a dimmed root, puts the view on it, adds the panel, labels,
 * icons and buttons, and stores in the view's fields the parts that the view has to reach later.
 * The helpers at the top make the pieces that several popups share: panels, pop-in and fade
 * tweens, and the rewards line. Build has to register the sprites before the first builder runs,
 * and the order of its calls decides which popup lies in front.
 */
#include "game/content/popups/PopupsContent.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/tweens/AlphaTweens.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/content/popups/PopupSprites.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/Decorations.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/RewardsButtons.h"
#include "game/ui/kit/TextButton.h"
#include "game/ui/popups/level/AdLoaderPopup.h"
#include "game/ui/popups/level/FailPopup.h"
#include "game/ui/popups/level/PlayerNameInput.h"
#include "game/ui/popups/level/RevivePopup.h"
#include "game/ui/popups/level/SettingsPopup.h"
#include "game/ui/popups/level/WinPopupView.h"
#include "game/ui/prompts/BonusPopup.h"
#include "game/ui/prompts/NoInternetPopup.h"

#include <string>

namespace Game::PopupsContent {

namespace {

using KitWidgets::Place;
using KitWidgets::TextPanelButton;

// How long the revive offer lasts.
constexpr float ReviveOfferSeconds = 5.0f;

// The sprite is looked up by path on each call, so the path has to be registered by then; Build
// takes care of that before it calls a builder.
std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) { return Engine::Resources::Load<Engine::Sprite>(path); }

// The panel is a flat PanelColor rectangle, an image without a sprite. Create it before its
// content, since the labels and buttons become children of its transform and take their positions
// relative to it.
Engine::GameObject& Panel(Engine::Transform& parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", &parent);
    Place(*panel, size, position);
    auto* image = panel->AddComponent<Engine::Image>();
    image->SetColor(PanelColor);
    return *panel;
}

// A pop-in: the panel grows from 0.6 to full size, with a little overshoot.
Corvane::Animation::TweenScale& PopIn(Engine::GameObject& panel, float duration) {
    // The tween scales the panel and not the popup's root, so the dim colour on the root keeps its
    // full size while the panel is still at 0.6. Nothing here starts the tween: it is returned so
    // that the builder can store it in the view.
    auto* tween = panel.AddComponent<Corvane::Animation::TweenScale>();
    tween->SetTarget(&panel.GetTransform());
    tween->SetValue(0.6f, 1.0f);
    tween->SetTimings(duration, 0.0f);
    tween->SetEasing(Corvane::Animation::Base::TweenSingleBase::EasingType::BackOut);
    return *tween;
}

// The fade of a HidableObject view: its canvas group from clear to opaque.
void Fade(HidableObject& view, Engine::GameObject& root, float duration) {
    // The group sits on the popup's root, so its alpha covers the dim colour and whatever is added
    // under the root later. That is why a builder can call this before it creates the panel. Each
    // call adds a new group and a new tween, so call it once per root.
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    auto* fade = root.AddComponent<Corvane::Animation::TweenCanvasAlpha>();
    fade->SetTarget(group);
    fade->SetValue(0.0f, 1.0f);
    fade->SetTimings(duration, 0.0f);
    view._canvasGroup = group;
    view._showTween = fade;
}

// The amount under a rewards button's label: a gem and the number.
template <class T>
void RewardsLine(T& button, float y) {
    // Works for each button type that has _rewardsIcon and _rewardsText. The y offset is relative
    // to the button, and the callers pass a negative one to put the line below the label.
    Engine::Transform& parent = button.GetTransform();
    Engine::GameObject* line = Engine::GameObject::Create("Rewards", &parent);
    Engine::RectTransform& rect = Place(*line, {300.0f, 60.0f}, {0.0f, y});
    button._rewardsIcon = KitWidgets::Icon(line->GetTransform(), KitSprites::Gem, {52.0f, 52.0f}, {-70.0f, 0.0f});
    Engine::Label* amount = KitWidgets::Label(line->GetTransform(), "Amount", 48.0f, true, {30.0f, 0.0f}, {200.0f, 60.0f});
    amount->SetText("0");
    // The number lies over the button, so it must not catch the pointer itself.
    amount->RaycastTarget = false;
    button._rewardsText = amount;
    // Decided at compile time: a button type with a _rewardsTransform field gets the line's
    // rectangle, and for a type without one the assignment is dropped, so both kinds compile with
    // the same template.
    if constexpr (requires { button._rewardsTransform; }) button._rewardsTransform = &rect;
}

// Draws the multiplier gauge from GaugeWedges as full circles of one size, each cut down to a
// slice by its radial fill. The slices overlap, and the visible band of a multiplier is what the
// next narrower slice leaves uncovered: x3 reaches 42 degrees from the top and x4 covers the inner
// 25, so x3 shows from 25 to 42 on either side.
void BuildGauge(WinPopupView& view, Engine::Transform& panel) {
    Engine::GameObject* gauge = Engine::GameObject::Create("Gauge", &panel);
    Place(*gauge, {560.0f, 300.0f}, {0.0f, -140.0f});
    // Each wedge twice, left and right of the centre, widest first so the narrow ones lie on top.
    constexpr float radius = 260.0f;
    // The test compares before it decrements, so i runs 3, 2, 1, 0 and the unsigned index never
    // wraps inside the body. The drawing order relies on the table being sorted by rising
    // MaxAngle: a wide wedge placed before a narrow one in the table would be drawn later and hide
    // it.
    for (size_t i = GaugeWedges.size(); i-- > 0;) {
        const GaugeWedgeArt& wedge = GaugeWedges[i];
        // The cast drops any fraction, so a multiplier of 2.5 would be named and labelled x2. The
        // four in the table are whole numbers.
        Engine::GameObject* art = Engine::GameObject::Create("Wedge x" + std::to_string(static_cast<int>(wedge.Multiplier)), &gauge->GetTransform());
        Place(*art, {radius * 2.0f, radius * 2.0f}, {0.0f, -120.0f});
        auto* image = art->AddComponent<Engine::Image>();
        image->SetSprite(Sprite(KitSprites::Circle));
        image->SetColor(wedge.Color);
        // The picture is a full square of 520 units even where the fill leaves it empty, and it is
        // decoration, so it stays out of pointer hits.
        image->RaycastTarget = false;
        image->Type = Engine::ImageType::Filled;
        image->Method = Engine::FillMethod::Radial360;
        image->FillOrigin = 2; // from the top
        image->FillClockwise = true;
        // The fill spans 2 x MaxAngle, turned so that it is centred on the top.
        image->SetFillAmount(wedge.MaxAngle * 2.0f / 360.0f);
        // For x3 the fill is 84 / 360 of the circle, running clockwise from the top. Turning the
        // image back by 42 degrees leaves 42 on the left and 42 on the right.
        art->GetTransform().SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, wedge.MaxAngle));
        Engine::Label* label = KitWidgets::Label(art->GetTransform(), "x" + std::to_string(static_cast<int>(wedge.Multiplier)), 34.0f, true,
                                                 {0.0f, 0.0f}, {90.0f, 50.0f});
        label->RaycastTarget = false;
        // Each label sits in the middle of its wedge's right-hand band.
        const float previous = i == 0 ? 0.0f : GaugeWedges[i - 1].MaxAngle;
        const float middle = (previous + wedge.MaxAngle) * 0.5f;
        const float radians = (90.0f - middle + wedge.MaxAngle) * 3.14159265f / 180.0f;
        Place(label->GetGameObject(), {90.0f, 50.0f}, {std::cos(radians) * radius * 0.8f, std::sin(radians) * radius * 0.8f});
        // The label is a child of the turned wedge and inherits its angle, so the opposite turn
        // sets the text upright again: 42 - 42 = 0 for x3.
        label->GetTransform().SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, -wedge.MaxAngle));
    }
    // The arrow turns about its hub at the gauge's centre.
    Engine::Image* arrow = KitWidgets::Icon(gauge->GetTransform(), PopupSprites::GaugeArrow, {70.0f, 250.0f}, {0.0f, -120.0f});
    Engine::RectTransform& arrowRect = arrow->GetRectTransform();
    // The pivot is a fraction of the arrow's own size: 20 / 128 is about 0.156, which is 39 units
    // above the lower edge of the 250 unit high arrow. With the default pivot the arrow would spin
    // about its middle. A new arrow picture with its hub elsewhere needs a new fraction.
    arrowRect.SetPivot(Engine::Vector2(0.5f, 20.0f / 128.0f));
    view._gaugeContainer = gauge;
    view._gaugeArrowTransform = &arrowRect;
    // The gauge starts hidden, and the view gets its object in _gaugeContainer so that it can be
    // switched on from there.
    gauge->SetActive(false);
}

} // namespace

// The view has two moving parts to drive: the panel's pop-in, stored as _animator, and the gauge's
// arrow, stored by BuildGauge. The canvas group on the root is stored as well, but no alpha tween
// is attached to it here.
WinPopupView& BuildWin(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("WinPopup", canvas, DimColor);
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& panel = Panel(root.GetTransform(), {920.0f, 1320.0f}, {0.0f, 40.0f});
    Engine::Transform& p = panel.GetTransform();
    auto* view = root.AddComponent<WinPopupView>();
    view->_canvasGroup = group;
    view->_animator = &PopIn(panel, 0.3f);
    // Positions on the panel count from its centre. Half of 1320 is 660, and the title, centred at
    // 560 and 120 high, ends at 620, which leaves 40 units to the top edge. Changing the panel's
    // size means checking these offsets again.
    KitWidgets::LocalizedLabel(p, "Win_Title", 84.0f, true, {0.0f, 560.0f}, {860.0f, 120.0f});
    view->_levelText = KitWidgets::Label(p, "Level", 56.0f, false, {0.0f, 460.0f}, {860.0f, 84.0f});
    view->_chestImage = KitWidgets::Icon(p, PopupSprites::Chest, {220.0f, 220.0f}, {0.0f, 310.0f});
    // The chest is created hidden while the view keeps the reference, so a win without a chest
    // needs no extra step.
    view->_chestImage.Get()->GetGameObject().SetActive(false);
    KitWidgets::Icon(p, KitSprites::Gem, {96.0f, 96.0f}, {-150.0f, 130.0f});
    view->_scoreText = KitWidgets::Label(p, "Score", 96.0f, true, {60.0f, 130.0f}, {400.0f, 130.0f});
    view->_scoreText.Get()->SetText("0");
    BuildGauge(*view, p);

    auto& claimX = TextPanelButton<CtaRewardsButton>(p, "ClaimXButton", "", "Claim x2", {0.0f, -390.0f}, 190.0f, KitSprites::PanelSelected,
                                            60.0f, 30.0f);
    claimX._iconSpacing = 16;
    claimX._videoIcon = KitWidgets::Icon(claimX.GetTransform(), KitSprites::VideoCamera, {72.0f, 72.0f}, {0.0f, 30.0f}, Engine::Color::White(), {0.0f, 0.5f});
    // Both claim buttons carry their own amount line, so the view can show a different number on
    // each. The offset is larger here because this button is the taller of the two.
    RewardsLine(claimX, -45.0f);
    view->_buttonClaimX = &claimX;
    auto& claim = TextPanelButton<RewardsButton>(p, "ClaimButton", "Common_Claim", "Claim", {0.0f, -580.0f}, 150.0f, KitSprites::PanelActive,
                                        48.0f, 24.0f);
    RewardsLine(claim, -38.0f);
    view->_buttonClaim = &claim;
    return *view;
}

// Unlike the other popups, this one gets neither a pop-in nor a fade: the tween stored as
// _animator is the countdown itself.
RevivePopupView& BuildRevive(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("RevivePopup", canvas, DimColor);
    Engine::GameObject& panel = Panel(root.GetTransform(), {880.0f, 900.0f}, {0.0f, 60.0f});
    Engine::Transform& p = panel.GetTransform();
    auto* view = root.AddComponent<RevivePopupView>();
    // The offer lasts as long as its countdown bar takes to run out.
    Engine::GameObject* bar = Engine::GameObject::Create("Countdown", &p);
    Place(*bar, {700.0f, 24.0f}, {0.0f, -300.0f + 30.0f});
    bar->AddComponent<Engine::Image>()->SetColor(Engine::Color(1.0f, 0.80f, 0.20f, 1.0f));
    auto* countdown = bar->AddComponent<Corvane::Animation::TweenScaleVector>();
    countdown->SetTarget(&bar->GetTransform());
    // Only the x scale runs from 1 to 0. The y and z scales stay at 1, so the bar gets shorter but
    // keeps its height of 24 units.
    countdown->SetValues(Engine::Vector3(1.0f), Engine::Vector3(0.0f, 1.0f, 1.0f));
    // ReviveOfferSeconds is used nowhere else here, so changing that constant changes the time the
    // bar takes.
    countdown->SetTimings(ReviveOfferSeconds, 0.0f);
    view->_animator = countdown;
    KitWidgets::LocalizedLabel(p, "Revive_Title", 80.0f, true, {0.0f, 330.0f}, {820.0f, 110.0f});
    KitWidgets::LocalizedLabel(p, "Revive_Text", 48.0f, false, {0.0f, 220.0f}, {820.0f, 80.0f});
    KitWidgets::Icon(p, KitSprites::Restart, {200.0f, 200.0f}, {0.0f, 40.0f});
    auto& revive = TextPanelButton<CtaButton>(p, "ReviveButton", "", "REVIVE", {0.0f, -170.0f}, 180.0f, KitSprites::PanelSelected);
    revive._iconSpacing = 16;
    revive._videoIcon = KitWidgets::Icon(revive.GetTransform(), KitSprites::VideoCamera, {72.0f, 72.0f}, {0.0f, 0.0f}, Engine::Color::White(), {0.0f, 0.5f});
    view->_buttonRevive = &revive;
    view->_buttonCancel = &TextPanelButton<TextButton>(p, "CancelButton", "Common_Cancel", "Cancel", {0.0f, -350.0f}, 120.0f,
                                              KitSprites::PanelDisabled, 44.0f);
    return *view;
}

// There is no panel: the two texts hang directly under the root, and the button is on the root
// too, so the whole dimmed area acts as the button. The view also gets the transform of the second
// text, apart from the fade that covers the entire root.
FailPopupView& BuildFail(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("FailPopup", canvas, DimColor);
    auto* view = root.AddComponent<FailPopupView>();
    Fade(*view, root, 0.25f);
    auto* screen = root.AddComponent<Engine::Button>();
    view->_screenButton = screen;
    KitWidgets::LocalizedLabel(root.GetTransform(), "Fail_Title", 96.0f, true, {0.0f, 160.0f}, {1000.0f, 140.0f});
    LocalizedTextView* text = KitWidgets::LocalizedLabel(root.GetTransform(), "Fail_Text", 60.0f, false, {0.0f, -40.0f}, {1000.0f, 90.0f});
    view->_textTransform = &text->GetTransform();
    return *view;
}

SettingsPopupView& BuildSettings(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("SettingsPopup", canvas, DimColor);
    auto* view = root.AddComponent<SettingsPopupView>();
    Fade(*view, root, 0.2f);
    // This button is on the root, behind the panel, and is stored apart from the panel's own
    // buttons as the background's.
    view->_backgroundButton = root.AddComponent<Engine::Button>();
    Engine::GameObject& panel = Panel(root.GetTransform(), {860.0f, 1040.0f}, {0.0f, 0.0f});
    Engine::Transform& p = panel.GetTransform();
    KitWidgets::LocalizedLabel(p, "Settings_Title", 80.0f, true, {0.0f, 420.0f}, {800.0f, 110.0f});

    // A square switch button per setting, its on and off icons over it, the setting's name beside.
    const auto toggle = [&](const char* name, const char* id, float y, std::string_view onSprite, std::string_view offSprite,
                            Engine::Handle<SimpleButton>& button, Engine::Handle<Engine::GameObject>& on,
                            Engine::Handle<Engine::GameObject>& off) {
        // The handles come in by reference, so one piece of code fills the sound fields on one
        // call and the vibration fields on the next. The lambda also uses the panel's transform by
        // reference, which is fine because it only runs inside this function.
        Engine::GameObject* object = Engine::GameObject::Create(name, &p);
        Place(*object, {180.0f, 180.0f}, {-220.0f, y});
        auto* background = object->AddComponent<Engine::Image>();
        background->Type = Engine::ImageType::Sliced;
        background->SetSprite(Sprite(KitSprites::PanelDisabled));
        auto* simple = object->AddComponent<SimpleButton>();
        simple->_background = background;
        simple->_enableStates = true;
        // The active and disabled states share one sprite, so the background alone tells only the
        // selected state apart; the on and off icons show the setting.
        simple->_activeSprite = Sprite(KitSprites::PanelDisabled);
        simple->_selectedSprite = Sprite(KitSprites::PanelSelected);
        simple->_disabledSprite = Sprite(KitSprites::PanelDisabled);
        button = simple;
        on = &KitWidgets::Icon(object->GetTransform(), onSprite, {128.0f, 128.0f}, {0.0f, 0.0f})->GetGameObject();
        off = &KitWidgets::Icon(object->GetTransform(), offSprite, {128.0f, 128.0f}, {0.0f, 0.0f})->GetGameObject();
        // Both icons lie on the same spot, so exactly one should be visible at a time. The button
        // starts out looking switched on until the view sets the real state.
        off.Get()->SetActive(false);
        LocalizedTextView* label = KitWidgets::LocalizedLabel(p, id, 60.0f, true, {120.0f, y}, {420.0f, 90.0f});
        // Left alignment makes both names start at the same x whatever their length. The button,
        // centred at -220 and 180 wide, ends at -130; the label, centred at 120 and 420 wide,
        // starts at -90, which leaves a gap of 40.
        label->GetGameObject().GetComponent<Engine::Label>()->Alignment = Engine::TextAnchor::MiddleLeft;
    };
    toggle("SoundButton", "Settings_Sound", 230.0f, PopupSprites::SoundOn, PopupSprites::SoundOff, view->_soundButton,
           view->_soundEnabledIcon, view->_soundDisabledIcon);
    toggle("VibroButton", "Settings_Vibration", 20.0f, PopupSprites::VibrationOn, PopupSprites::VibrationOff, view->_vibroButton,
           view->_vibroEnabledIcon, view->_vibroDisabledIcon);

    // The name field.
    KitWidgets::LocalizedLabel(p, "Settings_Name", 44.0f, false, {0.0f, -130.0f}, {700.0f, 66.0f});
    Engine::GameObject* field = Engine::GameObject::Create("NameField", &p);
    Place(*field, {640.0f, 110.0f}, {0.0f, -220.0f});
    field->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.08f, 0.10f, 0.20f, 1.0f));
    Engine::Label* fieldText = KitWidgets::Label(field->GetTransform(), "Text", 56.0f, false, {0.0f, 0.0f}, {600.0f, 90.0f});
    // The player types this text, so markup in it has to appear as plain characters and not change
    // how the name looks.
    fieldText->RichText = false;
    // Presses have to reach the field's own object, which holds the image and the input component,
    // and not the label on top of it.
    fieldText->RaycastTarget = false;
    fieldText->SetText("");
    auto* input = field->AddComponent<Engine::InputField>();
    input->TextComponent = fieldText;
    // The limit comes from PlayerNameInput, so the field and the code that handles the name cannot
    // drift apart.
    input->SetCharacterLimit(PlayerNameInput::MaxCharacters);
    view->_nameText = input;

    view->_gdprButton = &TextPanelButton<TextButton>(p, "PrivacyButton", "Settings_Privacy", "Privacy policy", {0.0f, -380.0f}, 110.0f,
                                            KitSprites::PanelActive, 44.0f);
    // Restoring purchases is an iOS duty: the button stays hidden in this build.
    auto& restore = TextPanelButton<TextButton>(p, "RestoreButton", "", "Restore", {0.0f, -470.0f}, 90.0f, KitSprites::PanelDisabled, 36.0f);
    restore.GetGameObject().SetActive(false);
    // The view gets the button even though it is hidden, so its field is set like the others.
    view->_restoreButton = &restore;
    return *view;
}

AdLoaderPopupView& BuildAdLoader(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("AdLoaderPopup", canvas, DimColor);
    auto* view = root.AddComponent<AdLoaderPopupView>();
    Fade(*view, root, 0.2f);
    Engine::GameObject& panel = Panel(root.GetTransform(), {760.0f, 560.0f}, {0.0f, 0.0f});
    Engine::Transform& p = panel.GetTransform();
    KitWidgets::LocalizedLabel(p, "AdLoader_Title", 64.0f, true, {0.0f, 170.0f}, {700.0f, 96.0f});
    Engine::Image* spinner = KitWidgets::Icon(p, KitSprites::Gear, {150.0f, 150.0f}, {0.0f, 20.0f});
    // The gear turns through its own component; the view holds no reference to it and has nothing
    // to update.
    spinner->GetGameObject().AddComponent<AutoRotationComponent>()->_rotationSpeed = -180.0f;
    view->_cancelButton = &TextPanelButton<TextButton>(p, "CancelButton", "Common_Cancel", "Cancel", {0.0f, -170.0f}, 120.0f,
                                              KitSprites::PanelDisabled, 44.0f);
    return *view;
}

BonusPopupView& BuildBonus(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("BonusPopup", canvas, DimColor);
    auto* view = root.AddComponent<BonusPopupView>();
    Engine::GameObject& panel = Panel(root.GetTransform(), {880.0f, 980.0f}, {0.0f, 40.0f});
    Engine::Transform& p = panel.GetTransform();
    // The panel pops in like the win popup's (and shrinks away when it hides).
    view->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    // Fade is not used here, because it would store an alpha tween as _showTween. This view's show
    // tween is the panel's scale, so the group and the tween are set by hand.
    view->_showTween = &PopIn(panel, 0.3f);
    KitWidgets::LocalizedLabel(p, "Bonus_Title", 84.0f, true, {0.0f, 390.0f}, {820.0f, 120.0f});
    KitWidgets::LocalizedLabel(p, "Bonus_Text", 48.0f, false, {0.0f, 280.0f}, {820.0f, 80.0f});
    KitWidgets::Icon(p, PopupSprites::Chest, {300.0f, 300.0f}, {0.0f, 60.0f});
    auto& play = TextPanelButton<CtaButton>(p, "PlayButton", "Bonus_Play", "Play", {0.0f, -200.0f}, 180.0f, KitSprites::PanelSelected);
    play._iconSpacing = 16;
    play._videoIcon = KitWidgets::Icon(play.GetTransform(), KitSprites::VideoCamera, {72.0f, 72.0f}, {0.0f, 0.0f}, Engine::Color::White(), {0.0f, 0.5f});
    view->_ctaButton = &play;
    auto& close = TextPanelButton<TextButton>(p, "CloseButton", "Common_NoThanks", "No, thanks", {0.0f, -380.0f}, 120.0f, KitSprites::PanelDisabled, 44.0f);
    // The field is given the button as its SimpleButton base. The cast needs the full definition
    // of TextButton, so a forward declaration would not be enough.
    view->_closeButton = static_cast<SimpleButton*>(&close);
    return *view;
}

NoInternetPopupView& BuildNoInternet(Engine::Transform& canvas) {
    Engine::GameObject& root = KitWidgets::PopupRoot("NoInternetPopup", canvas, DimColor);
    auto* view = root.AddComponent<NoInternetPopupView>();
    Fade(*view, root, 0.2f);
    Engine::GameObject& panel = Panel(root.GetTransform(), {820.0f, 640.0f}, {0.0f, 0.0f});
    Engine::Transform& p = panel.GetTransform();
    KitWidgets::LocalizedLabel(p, "NoInternet_Title", 72.0f, true, {0.0f, 210.0f}, {760.0f, 110.0f});
    KitWidgets::LocalizedLabel(p, "NoInternet_Text", 48.0f, false, {0.0f, 50.0f}, {760.0f, 160.0f});
    auto& retry = TextPanelButton<TextButton>(p, "RetryButton", "NoInternet_Retry", "Retry", {0.0f, -190.0f}, 150.0f, KitSprites::PanelActive, 56.0f);
    view->_retryButton = static_cast<SimpleButton*>(&retry);
    return *view;
}

// Both registrations come first because the builders load sprites by path while they run; code
// that calls a single builder directly has to see to that itself. Each builder adds its root to
// the same canvas, so a later call lies in front of an earlier one. The returned pointers do not
// own the views and are good only while the objects under the canvas live.
Views Build(Engine::Transform& canvas) {
    KitSprites::Register();
    PopupSprites::Register();
    Views views;
    views.Fail = &BuildFail(canvas);
    views.Revive = &BuildRevive(canvas);
    views.Win = &BuildWin(canvas);
    views.Settings = &BuildSettings(canvas);
    // The prompts of the modules the composition root leaves off; the views wait, inactive.
    views.Bonus = &BuildBonus(canvas);
    views.NoInternet = &BuildNoInternet(canvas);
    // The loader goes in front of the popup that asked for a video.
    views.AdLoader = &BuildAdLoader(canvas);
    return views;
}

} // namespace Game::PopupsContent
