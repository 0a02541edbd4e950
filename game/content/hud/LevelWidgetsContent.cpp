/*
 * Builds the level part of the HUD under one layer: the transition cover, the level number, the
 * row of level points, the power bar, the multiplier and the hints. Each builder creates its
 * objects, places them, adds the view component and hands that view handles to the parts it
 * drives; the views do the moving later. Apart from the cover, every widget is left inactive at
 * the end of its builder. Build fixes the order of the layer's children, with the cover moved to
 * the front of the list.
 */
#include "game/content/hud/LevelWidgetsContent.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/hud/HudSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/ui/hud/level/LevelNumberView.h"
#include "game/ui/hud/level/LevelsProgressViews.h"
#include "game/ui/hud/level/MultiplierCounterView.h"
#include "game/ui/hud/level/PowerBarView.h"
#include "game/ui/hud/level/TransitionView.h"
#include "game/ui/hud/level/TutorialView.h"
#include "game/ui/kit/HidableObject.h"

#include <string>
#include <string_view>

namespace Game::Content {

using Engine::GameObject;
using Engine::Vector2;
using KitWidgets::Place;

namespace {

std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) { return Engine::Resources::Load<Engine::Sprite>(path); }

// The kit's pop: the view's scale grows from nothing (played backwards to hide), a canvas
// group keeping taps off while it moves.
void AddPop(HidableObject& view, float duration) {
    // The group and the tween go on the view's own object, so the whole widget with its children
    // scales and is blocked as one. Call this once per view, as each call adds another pair of
    // components. BackOut overshoots the full size a little before it settles at 1.
    GameObject& object = view.GetGameObject();
    auto* group = object.AddComponent<Engine::CanvasGroup>();
    auto* pop = object.AddComponent<Corvane::Animation::TweenScale>();
    pop->SetTarget(&object.GetTransform());
    pop->SetValue(0.0f, 1.0f);
    pop->SetTimings(duration, 0.0f);
    pop->SetEasing(Corvane::Animation::DataTypes::EasingType::BackOut);
    view._canvasGroup = group;
    view._showTween = pop;
}

// Makes a picture that never takes taps, for decoration only. Position is the offset from the
// anchor that Place uses when none is given.
Engine::Image* Picture(Engine::Transform& parent, const char* name, std::string_view sprite, Vector2 size, Vector2 position,
                       Engine::Color color = Engine::Color::White()) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(Sprite(sprite));
    image->SetColor(color);
    image->RaycastTarget = false;
    return image;
}

void BuildTransition(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(LevelWidgetsContent::TransitionName, &layer);
    auto& rect = Engine::RectTransform::Of(*object);
    // Anchors in opposite corners with a zero size delta make the rectangle follow the layer's
    // full size, whatever the screen's shape.
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetSizeDelta(Vector2(0.0f));
    auto* image = object->AddComponent<Engine::Image>();
    // Covers the screen but never takes the tap that starts the run.
    image->RaycastTarget = false;
    object->AddComponent<TransitionView>()->_image = Engine::Handle<Engine::Image>(image);
}

void BuildLevelNumber(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(LevelWidgetsContent::LevelNumberName, &layer);
    // Hung from the middle of the top edge, so the negative y moves it down.
    Place(*object, {700.0f, 110.0f}, {0.0f, -320.0f}, {0.5f, 1.0f});
    Engine::Label* label = KitWidgets::Label(object->GetTransform(), "Caption", 84.0f, true, {0.0f, 0.0f}, {700.0f, 110.0f});
    label->SetColor(LevelWidgetsContent::CaptionColor);
    label->RaycastTarget = false;
    auto* view = object->AddComponent<LevelNumberView>();
    view->_textField = Engine::Handle<Engine::Label>(label);
    AddPop(*view, 0.2f);
    object->SetActive(false);
}

void BuildLevelsProgress(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(LevelWidgetsContent::LevelsProgressName, &layer);
    constexpr float Spacing = 120.0f;
    // The row is 110 units lower than the level number, which is exactly the height of both boxes,
    // so the two stack without overlapping.
    Place(*object, {Spacing * LevelWidgetsContent::ProgressPoints, 110.0f}, {0.0f, -430.0f}, {0.5f, 1.0f});
    auto* view = object->AddComponent<LevelsProgressView>();
    for (int i = 0; i < LevelWidgetsContent::ProgressPoints; ++i) {
        // Centres the row on x = 0. With five points, for example, the first stands at (0 - 2) *
        // 120 = -240 and the last at 240; with four they run from -180 to 180.
        const float x = (static_cast<float>(i) - (LevelWidgetsContent::ProgressPoints - 1) * 0.5f) * Spacing;
        GameObject* outer = GameObject::Create("Point" + std::to_string(i), &object->GetTransform());
        Engine::RectTransform& outerRect = Place(*outer, Vector2(static_cast<float>(HudSprites::PointSize)), {x, 0.0f});
        // The picture and the number sit on the inner object and the boss caption on the outer
        // one, so the view can move or scale the inner part without dragging the caption along.
        GameObject* inner = GameObject::Create("Inner", &outer->GetTransform());
        Engine::RectTransform& innerRect = Place(*inner, Vector2(static_cast<float>(HudSprites::PointSize)), {0.0f, 0.0f});
        auto* image = inner->AddComponent<Engine::Image>();
        image->SetSprite(Sprite(HudSprites::RegularPoint));
        image->RaycastTarget = false;
        Engine::Label* number = KitWidgets::Label(inner->GetTransform(), "Number", 36.0f, true, {0.0f, 0.0f}, {90.0f, 54.0f});
        number->RaycastTarget = false;
        // The disc reaches 36 units below its centre and the caption's box starts at 62 - 21 = 41,
        // which leaves 5 units between them.
        Engine::Label* boss = KitWidgets::Label(outer->GetTransform(), "Boss", 28.0f, true, {0.0f, -62.0f}, {160.0f, 42.0f});
        boss->SetText("BOSS");
        boss->RaycastTarget = false;
        // Only the caption is switched off. The view gets its object rather than the label, so it
        // can turn the caption on for a single point.
        boss->GetGameObject().SetActive(false);
        auto* point = outer->AddComponent<LevelsProgressPointView>();
        point->_outerTransform = Engine::Handle<Engine::RectTransform>(&outerRect);
        point->_innerTransform = Engine::Handle<Engine::RectTransform>(&innerRect);
        point->_numberText = Engine::Handle<Engine::Label>(number);
        point->_bossText = Engine::Handle<GameObject>(&boss->GetGameObject());
        point->_image = Engine::Handle<Engine::Image>(image);
        // The views are stored from left to right, so an index in _points is also the place in the
        // row.
        view->_points.emplace_back(point);
    }
    AddPop(*view, 0.2f);
    object->SetActive(false);
}

// The bar of the chest: a dark frame with the amber fill growing from the left. Neither part
// takes taps: the charge counts the touches themselves.
void BuildPowerBar(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(LevelWidgetsContent::PowerBarName, &layer);
    auto* frame = object->AddComponent<Engine::Image>();
    frame->SetColor(Engine::Color{0.08f, 0.10f, 0.20f, 0.75f});
    frame->RaycastTarget = false;
    Engine::RectTransform& rect = frame->GetRectTransform();
    // Both anchors are the same point, at 82 percent of the layer's height, so the size delta
    // below is the bar's actual size.
    rect.SetAnchors(Vector2(0.5f, 0.82f), Vector2(0.5f, 0.82f));
    rect.SetSizeDelta(Vector2(440.0f, 44.0f));
    GameObject* fillObject = GameObject::Create("Fill", &object->GetTransform());
    auto* fill = fillObject->AddComponent<Engine::Image>();
    fill->SetColor(Engine::Color{1.0f, 0.70f, 0.0f, 1.0f});
    fill->Type = Engine::ImageType::Filled;
    fill->Method = Engine::FillMethod::Horizontal;
    fill->FillOrigin = 0;
    fill->RaycastTarget = false;
    // The bar starts empty; what shows of it depends on the fill amount, while its rectangle keeps
    // its full width.
    fill->SetFillAmount(0.0f);
    Engine::RectTransform& fillRect = fill->GetRectTransform();
    fillRect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    // Stretched over the frame and 10 units smaller each way, the fill leaves a dark border of 5
    // units on every side: 430 x 34 inside 440 x 44.
    fillRect.SetSizeDelta(Vector2(-10.0f, -10.0f));
    auto* view = object->AddComponent<PowerBarView>();
    view->_fill = Engine::Handle<Engine::Image>(fill);
    AddPop(*view, 0.25f);
    object->SetActive(false);
}

// "X1.5" in big bold type over a disc of rays, above the power bar.
void BuildMultiplier(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(LevelWidgetsContent::MultiplierName, &layer);
    // On a layer 1920 units high the centre is at 1344 and the power bar's at about 1574. Half of
    // this box and half of the bar take 180 + 22 of those 230 units, so about 28 stay free between
    // them. Changing either anchor or size uses that gap up.
    Place(*object, {360.0f, 360.0f}, {0.0f, 0.0f}, {0.5f, 0.70f});
    // Created before the label, so the rays draw behind the text. The sprite is white, and the
    // colour given here tints it.
    Engine::Image* rays = Picture(object->GetTransform(), "Rays", HudSprites::Rays, {360.0f, 360.0f}, {0.0f, 0.0f},
                                  LevelWidgetsContent::RaysColor);
    Engine::Label* label = KitWidgets::Label(object->GetTransform(), "Multiplier", 110.0f, true, {0.0f, 0.0f}, {420.0f, 160.0f});
    label->RaycastTarget = false;
    auto* view = object->AddComponent<MultiplierCounterView>();
    view->_multiplierText = Engine::Handle<Engine::Label>(label);
    view->_raysTransform = Engine::Handle<Engine::RectTransform>(&rays->GetRectTransform());
    // Called after the text and the rays are handed over, so the view has its parts when it gets
    // its first value.
    view->SetMultiplier(1.0f);
    AddPop(*view, 0.25f);
    object->SetActive(false);
}

// The hints: the hand swings under the hero before the run; at the chest it taps a pulsing
// ring in the middle of the screen.
void BuildTutorial(Engine::Transform& layer) {
    GameObject* object = GameObject::Create(LevelWidgetsContent::TutorialName, &layer);
    auto& rect = Engine::RectTransform::Of(*object);
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetSizeDelta(Vector2(0.0f));
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // The hints stretch over the whole layer, so their group lets every touch through to what lies
    // beneath. This group belongs to the hints' own view; they get no pop, which would add a
    // second one.
    group->BlocksRaycasts = false;
    group->Interactable = false;

    GameObject* moving = GameObject::Create("Moving", &object->GetTransform());
    Place(*moving, {600.0f, 200.0f}, {0.0f, 0.0f}, {0.5f, 0.30f});
    Engine::Image* movingHand = Picture(moving->GetTransform(), "Hand", HudSprites::Hand, {170.0f, 170.0f}, {0.0f, 0.0f});

    GameObject* tapping = GameObject::Create("Tapping", &object->GetTransform());
    Place(*tapping, {300.0f, 300.0f}, {0.0f, 0.0f}, {0.5f, 0.45f});
    // The ring is created before the hand so that the finger draws on top of it. Both hints name
    // their hand "Hand", so a search by name has to start from "Moving" or "Tapping".
    Engine::Image* point = Picture(tapping->GetTransform(), "TapPoint", HudSprites::TapPoint, {150.0f, 150.0f}, {0.0f, 0.0f});
    Engine::Image* tappingHand = Picture(tapping->GetTransform(), "Hand", HudSprites::Hand, {170.0f, 170.0f}, {0.0f, 0.0f});

    // The speeds below are angles in radians per second, so a full cycle lasts 2 pi divided by the
    // speed: 2.8 gives about 2.2 seconds for a swing and 12 gives about 0.52 seconds for a tap.
    auto* view = object->AddComponent<TutorialView>();
    view->_canvasGroup = Engine::Handle<Engine::CanvasGroup>(group);
    view->_movingTutorial = Engine::Handle<GameObject>(moving);
    view->_tappingTutorial = Engine::Handle<GameObject>(tapping);
    view->_movingHandTransform = Engine::Handle<Engine::RectTransform>(&movingHand->GetRectTransform());
    // One swing in a little over two seconds, most of the way across the road.
    view->_movingSpeed = 2.8f;
    // The hand is 170 units wide, so a swing of 220 to each side takes its edge to 305 units from
    // the middle, about the half width of the "Moving" box.
    view->_movingAmplitude = 220.0f;
    view->_tappingHandTransform = Engine::Handle<Engine::RectTransform>(&tappingHand->GetRectTransform());
    view->_tappingPointTransform = Engine::Handle<Engine::RectTransform>(&point->GetRectTransform());
    // About two taps a second.
    view->_tappingSpeed = 12.0f;
    view->_tappingFingerAmplitude = 40.0f;
    view->_tappingPointAmplitude = 0.25f;
    object->SetActive(false);
}

} // namespace

void LevelWidgetsContent::Build(Engine::Transform& layer) {
    // Has to come directly before the move below, which finds the cover as the layer's last child.
    // With another builder in between, that builder's widget would go to the back instead.
    // Children already in the layer stay in front of the cover too.
    BuildTransition(layer);
    // The cover draws under the rest of the HUD: first among the layer's children.
    layer.GetChild(layer.ChildCount() - 1)->SetSiblingIndex(0);
    // These follow in drawing order, so the hints, built last, lie over the other widgets.
    BuildLevelNumber(layer);
    BuildLevelsProgress(layer);
    BuildPowerBar(layer);
    BuildMultiplier(layer);
    BuildTutorial(layer);
}

} // namespace Game::Content
