/*
 * Assembles the game canvas: stacked full-screen layers, with the top row of buttons, the restart
 * button and the tutorial inside a safe area on the HUD layer, and the loading veil on its own
 * layer. Small helpers create the objects and wire the views' fields directly, and RoundButton and
 * AddPop give the buttons a common shape and show animation. Build runs the steps in order:
 * sprites are registered before anything loads them, the HUD layer is filled while inactive, the
 * layer pointers are stored in the CanvasView, and OrderLayers comes last.
 */
#include "game/content/hud/HudContent.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/tweens/AlphaTweens.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/content/hud/HudReport.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"
#include "game/ui/hud/ButtonsLayoutView.h"
#include "game/ui/hud/FocusedTutorialView.h"
#include "game/ui/hud/HudButtonView.h"
#include "game/ui/hud/LoaderView.h"
#include "game/ui/hud/MonstersButtonView.h"
#include "game/ui/kit/LayoutButton.h"
#include "game/ui/kit/SafeArea.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/kit/SimpleLayout.h"

#include <string>

namespace Game {

using Engine::GameObject;
using Engine::Vector2;
using KitWidgets::Place;

namespace {

// Shortens the typed load by path. The KitSprites paths are registered at the start of Build, so
// the helpers that use this must run after that.
std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) { return Engine::Resources::Load<Engine::Sprite>(path); }

// Ties the rectangle to its parent's corners with nothing added, so it keeps the parent's size
// when the screen or safe area changes.
Engine::RectTransform& FullScreen(GameObject& object) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetSizeDelta(Vector2(0.0f));
    return rect;
}

// Creates one full-screen child of the canvas. It has no image of its own, so an empty layer draws
// nothing.
Engine::RectTransform& Layer(const char* name, Engine::Transform& canvas) {
    GameObject* object = GameObject::Create(name, &canvas);
    return FullScreen(*object);
}

// The show tween of a view: its scale pops from nothing (hidden by playing it backwards), and a
// canvas group that keeps taps off while it moves.
void AddPop(HidableObject& view) {
    // The group and the tween go on the object that holds the view, so everything below it scales
    // together: for a round button that is the circle, its icon and the caption. The view must
    // already be added, since its two fields are filled in at the end.
    GameObject& object = view.GetGameObject();
    auto* group = object.AddComponent<Engine::CanvasGroup>();
    auto* pop = object.AddComponent<Corvane::Animation::TweenScale>();
    pop->SetTarget(&object.GetTransform());
    pop->SetValue(0.0f, 1.0f);
    pop->SetTimings(HudContent::PopDuration, 0.0f);
    pop->SetEasing(Corvane::Animation::DataTypes::EasingType::CubicOut);
    view._canvasGroup = group;
    view._showTween = pop;
}

// A round HUD button: the view on the cell (what the row lays out and the controller shows),
// the circle with its icon and the kit button inside, and a caption under it.
template <class TView>
TView* RoundButton(Engine::Transform& parent, const char* name, std::string_view icon, const Engine::Color& color,
                   const char* captionId, Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* cell = GameObject::Create(name, &parent);
    Place(*cell, {HudContent::CellWidth, HudContent::CellHeight}, position, anchor);
    GameObject* buttonObject = GameObject::Create(std::string(name) + "Circle", &cell->GetTransform());
    // Raised 25 units above the cell's centre to make room for the caption, which is centred 80
    // below it.
    Place(*buttonObject, {HudContent::ButtonSize, HudContent::ButtonSize}, {0.0f, 25.0f});
    auto* circle = buttonObject->AddComponent<Engine::Image>();
    circle->SetSprite(Sprite(KitSprites::Circle));
    circle->SetColor(color);
    // Has to stay the first child made under the circle: BuildTopRow finds the no-ads icon as
    // child 0.
    KitWidgets::Icon(buttonObject->GetTransform(), icon, {100.0f, 100.0f}, {0.0f, 0.0f});
    auto* button = buttonObject->AddComponent<SimpleButton>();
    button->_background = circle;
    button->_enableStates = true; // the circle is every state's sprite
    // The caption box is 60 units wider than the cell, so a long translation may reach 30 units
    // past it on either side.
    KitWidgets::LocalizedLabel(cell->GetTransform(), captionId, 36.0f, true, {0.0f, -80.0f}, {HudContent::CellWidth + 60.0f, 54.0f});
    // The view sits on the cell and not on the circle, so hiding it takes the caption away too,
    // and a row can lay out the whole cell by the same object.
    auto* view = cell->AddComponent<TView>();
    view->_button = button;
    AddPop(*view);
    return view;
}

// Builds the row of settings, monsters and no-ads buttons at the top left. Two components share
// the work: SimpleLayout holds the cells' rectangles, and ButtonsLayoutView holds the layout and a
// LayoutButton for each cell.
void BuildTopRow(Engine::Transform& safe) {
    GameObject* row = GameObject::Create(HudContent::TopRowName, &safe);
    // Three cells and the two gaps between them; a fourth button needs both factors raised.
    const float width = HudContent::CellWidth * 3.0f + HudContent::Margin * 2.0f;
    // The position is that of the row's centre, measured from the safe area's top left corner.
    // Adding half the size to the margin puts the row's left and top edges exactly one margin in.
    auto& rowRect = Place(*row, {width, HudContent::CellHeight}, {HudContent::Margin + width * 0.5f, -HudContent::Margin - HudContent::CellHeight * 0.5f},
                          {0.0f, 1.0f});
    auto* layout = row->AddComponent<SimpleLayout>();
    layout->_alignment = SimpleLayout::Alignment::Horizontal;
    layout->_childAlignment = Engine::TextAnchor::UpperLeft; // the row starts at the left edge
    layout->_rectTransform = &rowRect;
    layout->_spacing = HudContent::Margin;
    auto* rowView = row->AddComponent<ButtonsLayoutView>();
    rowView->_layout = layout;

    // Enters a button in both lists at once, so the same index means the same button in the layout
    // and in the row view. The order of the calls is the order in the row. The button is switched
    // off last, after its LayoutButton is added.
    auto add = [&](HidableObject& view) {
        layout->_children.emplace_back(&Engine::RectTransform::Of(view.GetGameObject()));
        rowView->_buttons.emplace_back(view.GetGameObject().AddComponent<LayoutButton>());
        // Shown by its controller when a level has loaded.
        view.GetGameObject().SetActive(false);
    };
    add(*RoundButton<SettingsButtonView>(row->GetTransform(), HudContent::SettingsButtonName, KitSprites::Gear, HudContent::SettingsColor,
                                         "Hud_Settings", {0.0f, 0.0f}));
    auto* monsters = RoundButton<MonstersButtonView>(row->GetTransform(), HudContent::MonstersButtonName, KitSprites::MonsterHead,
                                                     HudContent::MonstersColor, "Hud_Monsters", {0.0f, 0.0f});
    // The badge on the circle's upper right: a red disc with the count.
    GameObject* badge = GameObject::Create("Indicator", &monsters->_button->GetTransform());
    // Anchored to the circle's top right corner and drawn 8 units inwards. As a child of the
    // circle it follows the button's pop and is hidden along with it.
    Place(*badge, {64.0f, 64.0f}, {-8.0f, -8.0f}, {1.0f, 1.0f});
    auto* disc = badge->AddComponent<Engine::Image>();
    disc->SetSprite(Sprite(KitSprites::Circle));
    disc->SetColor(HudContent::BadgeColor);
    // Neither the disc nor the count takes raycasts, so a tap on the badge still reaches the
    // button beneath it.
    disc->RaycastTarget = false;
    Engine::Label* count = KitWidgets::Label(badge->GetTransform(), "Count", 40.0f, true, {0.0f, 0.0f}, {64.0f, 60.0f});
    count->RaycastTarget = false;
    count->SetText("0");
    monsters->_indicator = badge;
    monsters->_indicatorText = count;
    // The badge has its own active state, apart from the button's: showing the button does not
    // bring the badge up with it.
    badge->SetActive(false);
    add(*monsters);
    auto* noAds = RoundButton<NoAdsButtonView>(row->GetTransform(), HudContent::NoAdsButtonName, KitSprites::VideoCamera,
                                               HudContent::NoAdsColor, "Hud_NoAds", {0.0f, 0.0f});
    // Child 0 is the icon, because RoundButton adds it to the circle before anything else. The
    // view gets the icon's transform by itself, so it can be moved without the circle or the
    // caption.
    noAds->_iconTransform = noAds->_button->GetTransform().GetChild(0);
    add(*noAds);
}

// Mirrors the top row in the opposite corner: from the top right anchor, one margin plus half a
// cell to the left and down puts the cell's edges one margin from both sides. It stands alone, so
// it joins no layout and needs no LayoutButton.
void BuildRestartButton(Engine::Transform& safe) {
    auto* view = RoundButton<RestartButtonView>(safe, HudContent::RestartButtonName, KitSprites::Restart, HudContent::RestartColor,
                                                "Hud_Restart",
                                                {-HudContent::Margin - HudContent::CellWidth * 0.5f,
                                                 -HudContent::Margin - HudContent::CellHeight * 0.5f},
                                                {1.0f, 1.0f});
    (void)view;
}

// Builds the tutorial's pointing hand as nested transforms: a full-screen container, the hand
// inside it and the finger's image inside the hand. The view receives all three, so the hand can
// be placed at a target while the finger moves relative to it.
void BuildTutorial(Engine::Transform& safe) {
    GameObject* object = GameObject::Create(HudContent::TutorialName, &safe);
    FullScreen(*object);
    GameObject* container = GameObject::Create("Container", &object->GetTransform());
    FullScreen(*container);
    GameObject* hand = GameObject::Create("Hand", &container->GetTransform());
    Place(*hand, {120.0f, 120.0f}, {0.0f, 0.0f});
    GameObject* handLocal = GameObject::Create("HandLocal", &hand->GetTransform());
    auto& handLocalRect = Place(*handLocal, {120.0f, 120.0f}, {0.0f, 0.0f});
    auto* finger = handLocal->AddComponent<Engine::Image>();
    finger->SetSprite(Sprite(KitSprites::Circle));
    finger->SetColor(Engine::Color(1.0f, 0.92f, 0.80f, 0.9f));
    // The finger lies over the thing it points at, so it must let the tap through.
    finger->RaycastTarget = false;
    auto* view = object->AddComponent<FocusedTutorialView>();
    view->_container = &container->GetTransform();
    view->_handTransform = &hand->GetTransform();
    view->_handLocalTransform = &handLocalRect;
    // The pop scales the whole tutorial object, the container included, and leaves the hand's own
    // transforms free for the view.
    AddPop(*view);
    object->SetActive(false);
}

void BuildLoader(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(HudContent::LoaderName, &layer);
    FullScreen(*object);
    // A veil that takes every tap while something loads.
    auto* veil = object->AddComponent<Engine::Image>();
    // RaycastTarget is left alone here, while the decorative images above turn it off: the veil is
    // meant to catch taps.
    veil->SetColor(Engine::Color(0.04f, 0.05f, 0.12f, 0.8f));
    KitWidgets::LocalizedLabel(object->GetTransform(), "Hud_Loading", 64.0f, true, {0.0f, 0.0f}, {900.0f, 96.0f});
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* fade = object->AddComponent<Corvane::Animation::TweenCanvasAlpha>();
    // The loader fades where the buttons pop, so its tween drives the group's alpha. It is the
    // same group the view receives, which means the group has to exist before the tween is given
    // its target.
    fade->SetTarget(group);
    fade->SetValue(0.0f, 1.0f);
    fade->SetTimings(HudContent::FadeDuration, 0.0f);
    auto* view = object->AddComponent<LoaderView>();
    view->_canvasGroup = group;
    view->_showTween = fade;
    object->SetActive(false);
}

} // namespace

// Fills the canvas view's layer fields and builds what stands on the layers from the start. The
// health bars, popups and rewards layers are left empty here for others to fill.
void HudContent::Build(CanvasView& view) {
    KitSprites::Register();
    Engine::Transform& canvas = view.GetTransform();
    // Built switched off, so every view wakes with its fields set.
    Engine::RectTransform& hud = Layer(HudLayerName, canvas);
    hud.GetGameObject().SetActive(false);
    GameObject* safe = GameObject::Create("HudSafeArea", &hud.GetTransform());
    FullScreen(*safe);
    // SafeArea goes on this inner object and not on the layer, so the layer keeps the full screen
    // while the buttons and the tutorial are placed within the safe area.
    safe->AddComponent<SafeArea>();
    BuildTopRow(safe->GetTransform());
    BuildRestartButton(safe->GetTransform());
    BuildTutorial(safe->GetTransform());
    view._hudLayer = &hud;
    view._healthBarsLayer = &Layer(HealthBarsLayerName, canvas);
    view._popupsLayer = &Layer(PopupsLayerName, canvas);
    view._rewardsLayer = &Layer(RewardsLayerName, canvas);
    Engine::RectTransform& loaders = Layer(LoaderLayerName, canvas);
    view._loaderLayer = &loaders;
    BuildLoader(loaders.GetTransform());
    // The tap zone's line, which goes with the zone.
    if (CanvasTapButton* zone = view._button.Get()) {
        LocalizedTextView* line = KitWidgets::LocalizedLabel(zone->GetTransform(), "Hud_TapToPlay", 72.0f, true, {0.0f, 0.0f},
                                                             {1000.0f, 108.0f});
        auto& lineRect = Engine::RectTransform::Of(line->GetGameObject());
        // Both anchors are at 22% of the zone's height, so the line keeps its relative place on
        // any screen: in a zone 2000 units high its centre is 440 above the bottom.
        lineRect.SetAnchors({0.5f, 0.22f}, {0.5f, 0.22f});
        // The line lies on top of the zone it belongs to, so it must not take the tap itself.
        line->GetComponent<Engine::Label>()->RaycastTarget = false;
    }
    // Wakes the views under the HUD layer, so whatever they need must be wired above this line.
    // Objects switched off one by one, such as the row's buttons, stay hidden.
    hud.GetGameObject().SetActive(true);
    view.GetGameObject().AddComponent<HudReport>()->_canvas = &view;
    // Comes after every layer field is set and the tap zone has its line.
    view.OrderLayers();
}

} // namespace Game
