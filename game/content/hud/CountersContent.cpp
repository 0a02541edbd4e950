/*
 * Builds the run counters' HUD pieces in code: the health bar, the column of four counters, the
 * gems balance plate, the anchor chest gems fly to and the layer for reward gems. RegisterAssets
 * hands two builder functions to ObjectTemplates, which apply to whatever root object they are
 * given; Build creates the remaining pieces once, straight under the two layers it receives. Each
 * builder makes its objects and components first, then writes them into the view's fields, and
 * sets the starting value last. RegisterAssets belongs before Build, because Build loads its icons
 * by the HudSprites paths. The column, its counters and the plate are left inactive.
 */
#include "game/content/hud/CountersContent.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/animation/Easing.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/hud/HudSprites.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/ui/hud/counters/CounterViews.h"
#include "game/ui/hud/counters/CountersLayoutView.h"
#include "game/ui/hud/counters/GemsBalanceView.h"
#include "game/ui/hud/counters/RewardViews.h"
#include "game/ui/kit/BalanceAutosizeComponent.h"

#include <string_view>
#include <type_traits>
#include "game/ui/healthbars/HealthBarView.h"
#include "game/ui/hud/counters/GemsAnchorView.h"

namespace Game::Content {


namespace {

// Shows as a thin rim around the bars, since they are inset by 2 units inside the frame.
const Engine::Color FrameColor{0.05f, 0.05f, 0.08f, 0.85f};
const Engine::Color GreenColor{0.26f, 0.63f, 0.28f, 1.0f};
const Engine::Color RedColor{0.85f, 0.16f, 0.16f, 1.0f};
// How far in front of the camera the chest gems end their flight.
constexpr float GemsAnchorDepth = 6.0f;

// Makes a rectangle follow its parent's size, less `inset` units on every side. With the anchors
// on opposite corners the size delta is added to the parent's size, so it has to be negative to
// shrink: an inset of 2 inside a 100 by 14 frame gives 96 by 10.
Engine::RectTransform& Stretch(Engine::RectTransform& rect, float inset = 0.0f) {
    rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rect.SetSizeDelta(Engine::Vector2(-2.0f * inset));
    rect.SetAnchoredPosition(Engine::Vector2(0.0f));
    return rect;
}

// Creates one bar that covers its parent and is cut horizontally by its fill amount. `origin`
// picks the end the fill grows from: 0 is the left, 1 the right. The returned image belongs to the
// new child object, so callers keep it in a handle and don't delete it.
Engine::Image* FilledBar(const char* name, Engine::Transform& parent, const Engine::Color& color, int origin) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->Type = Engine::ImageType::Filled;
    image->Method = Engine::FillMethod::Horizontal;
    image->FillOrigin = origin;
    image->RaycastTarget = false;
    Stretch(image->GetRectTransform(), 2.0f);
    return image;
}

// Template builder: it dresses the root it is given and creates only the two bars as children.
// Both bars cover the same area and differ in colour and fill origin, so at 70% health green takes
// the left 70% and red can take the 30% at the right without overlapping.
void BuildHealthBar(Engine::GameObject& root) {
    auto* frame = root.AddComponent<Engine::Image>();
    frame->SetColor(FrameColor);
    frame->RaycastTarget = false;
    Engine::RectTransform& rect = frame->GetRectTransform();
    // Both anchors sit on one point, which makes the size delta the real size. The bars stretch to
    // this rectangle, so changing the frame's width resizes them too.
    rect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
    rect.SetPivot(Engine::Vector2(0.5f));
    rect.SetSizeDelta(Engine::Vector2(100.0f, CountersContent::HealthBarHeight));
    auto* view = root.AddComponent<HealthBarView>();
    view->_rectTransform = Engine::Handle<Engine::RectTransform>(&rect);
    // Green fills from the left up to the health left, red from the right over what was lost.
    view->_greenBar = Engine::Handle<Engine::Image>(FilledBar("Green", root.GetTransform(), GreenColor, 0));
    view->_redBar = Engine::Handle<Engine::Image>(FilledBar("Red", root.GetTransform(), RedColor, 1));
    // Starts at full health, and comes after the handles are set so that the view already has its
    // rectangle and both bars.
    view->SetValue(1.0f, GreenColor);
}

// Creates an icon centred vertically at the parent's left end, used by both the counters and the
// balance plate. The x offset is that of the icon's centre: for a size of 64 it is 16 + 32 = 48,
// so the icon covers 16 to 80 and keeps a 16 unit gap from the edge. Label positions elsewhere
// count on that right edge at 80.
Engine::Image* IconImage(Engine::Transform& parent, std::string_view sprite, float size) {
    Engine::GameObject* object = Engine::GameObject::Create("Icon", &parent);
    Engine::RectTransform& rect = KitWidgets::Place(*object, Engine::Vector2(size), Engine::Vector2(16.0f + size * 0.5f, 0.0f),
                                                    Engine::Vector2(0.0f, 0.5f));
    (void)rect;
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Resources::Load<Engine::Sprite>(sprite));
    image->RaycastTarget = false;
    return image;
}

// A counter: the icon at the left end of a dark pill, the count beside it. The counter's own
// rectangle hangs from the column's top left; its x is what the column slides.
template <class View>
View* BuildCounter(const char* name, std::string_view icon, Engine::Transform& column, int slot) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &column);
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    rect.SetAnchors(Engine::Vector2(0.0f, 1.0f), Engine::Vector2(0.0f, 1.0f));
    rect.SetPivot(Engine::Vector2(0.0f, 1.0f));
    rect.SetSizeDelta(Engine::Vector2(CountersContent::CounterWidth, CountersContent::CounterHeight));
    // Slots go downwards from 0, and y is negative below the top anchor: slot 3 sits at -288. The
    // spacing of 96 against a height of 84 leaves 12 units between pills.
    rect.SetAnchoredPosition(Engine::Vector2(0.0f, -CountersContent::CounterSpacing * static_cast<float>(slot)));
    auto* pill = object->AddComponent<Engine::Image>();
    pill->SetSprite(Engine::Resources::Load<Engine::Sprite>(KitSprites::PanelDisabled));
    pill->Type = Engine::ImageType::Sliced;
    pill->SetColor(CountersContent::PillColor);
    pill->RaycastTarget = false;
    Engine::Image* iconImage = IconImage(object->GetTransform(), icon, 64.0f);
    // The offset is from the pill's centre at 115, so the label is centred on 155 and covers 90 to
    // 220. That leaves 10 units after the icon and 10 before the pill's right end; a wider icon or
    // a narrower pill needs these numbers changed as well.
    Engine::Label* label = KitWidgets::Label(object->GetTransform(), "Count", 52.0f, true, Engine::Vector2(40.0f, 0.0f),
                                             Engine::Vector2(130.0f, 70.0f));
    label->Alignment = Engine::TextAnchor::MiddleLeft;
    label->RaycastTarget = false;
    auto* view = object->AddComponent<View>();
    view->_text = Engine::Handle<Engine::Label>(label);
    view->_rectTransform = Engine::Handle<Engine::RectTransform>(&rect);
    view->_iconTransform = Engine::Handle<Engine::RectTransform>(&iconImage->GetRectTransform());
    // The test is made at compile time, so the assignment is dropped for the other view types and
    // they need no `_image` field. An ordinary `if` would have to compile for all of them.
    if constexpr (std::is_same_v<View, BallsCounterView>) view->_image = Engine::Handle<Engine::Image>(iconImage);
    view->SetValue(0);
    // Shown by its controller at each load.
    object->SetActive(false);
    return view;
}

// Template builder for one flying gem. The root itself carries the image and the view, with no
// children, and the image ignores raycasts so that gems in flight don't catch taps meant for what
// lies under them.
void BuildGemParticle(Engine::GameObject& root) {
    KitWidgets::Place(root, Engine::Vector2(CountersContent::GemParticleSize), Engine::Vector2(0.0f));
    auto* image = root.AddComponent<Engine::Image>();
    image->SetSprite(Engine::Resources::Load<Engine::Sprite>(HudSprites::GemIcon));
    image->RaycastTarget = false;
    root.AddComponent<RewardParticleView>();
}

// The balance plate: a sliced dark panel at the top right, the gem at its left end, the
// balance after it; the plate grows to the left with the text.
void BuildGemsBalance(Engine::Transform& layer) {
    Engine::GameObject* object = Engine::GameObject::Create(CountersContent::GemsBalanceName, &layer);
    Engine::RectTransform& rect = KitWidgets::Place(*object, Engine::Vector2(190.0f, 84.0f), Engine::Vector2(-250.0f, -110.0f),
                                                    Engine::Vector2(1.0f, 1.0f));
    // Moves the pivot to the right edge, so the position now fixes that edge 250 units in from the
    // layer's right side. When the width changes, the plate then extends to the left and its right
    // edge stays put.
    rect.SetPivot(Engine::Vector2(1.0f, 0.5f));
    auto* plate = object->AddComponent<Engine::Image>();
    plate->SetColor(CountersContent::PlateColor);
    plate->RaycastTarget = false;
    Engine::Image* icon = IconImage(object->GetTransform(), HudSprites::GemIcon, 64.0f);
    Engine::Label* label = KitWidgets::Label(object->GetTransform(), "Balance", 48.0f, true, Engine::Vector2(0.0f), Engine::Vector2(0.0f, 70.0f));
    Engine::RectTransform& labelRect = label->GetRectTransform();
    labelRect.SetAnchors(Engine::Vector2(0.0f, 0.5f), Engine::Vector2(1.0f, 0.5f));
    labelRect.SetPivot(Engine::Vector2(0.5f));
    // The label stretches with the plate and stays 110 units narrower; the shift of 35 splits that
    // into 90 units on the left for the icon and 20 on the right. At the starting width of 190 the
    // text area is 80 wide, from 90 to 170; at 250 it is 140 wide, from 90 to 230.
    labelRect.SetSizeDelta(Engine::Vector2(-110.0f, 70.0f));
    labelRect.SetAnchoredPosition(Engine::Vector2(35.0f, 0.0f));
    label->RaycastTarget = false;
    auto* autosize = object->AddComponent<BalanceAutosizeComponent>();
    autosize->_valueText = Engine::Handle<Engine::Label>(label);
    autosize->_rectTransform = Engine::Handle<Engine::RectTransform>(&rect);
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* pop = object->AddComponent<Corvane::Animation::TweenScale>();
    pop->SetTarget(&object->GetTransform());
    // Scale runs from nothing to full size, so the start value is the hidden state and the end
    // value the shown one.
    pop->SetValue(0.0f, 1.0f);
    pop->SetTimings(0.2f, 0.0f);
    pop->SetEasing(Corvane::Animation::DataTypes::EasingType::CubicOut);
    auto* view = object->AddComponent<GemsBalanceView>();
    view->_canvasGroup = group;
    view->_showTween = pop;
    view->_valueText = Engine::Handle<Engine::Label>(label);
    view->_autosizeComponent = Engine::Handle<BalanceAutosizeComponent>(autosize);
    view->_iconTransform = Engine::Handle<Engine::RectTransform>(&icon->GetRectTransform());
    // Set after the label and the autosize component are wired, so the view has both when it takes
    // its first value.
    view->SetValue(0, nullptr);
    object->SetActive(false);
}

} // namespace

// The templates are registered as functions under their names, so no health bar or gem is created
// here.
void CountersContent::RegisterAssets() {
    HudSprites::Register();
    ObjectTemplates::Register(HealthBarTemplate, BuildHealthBar);
    ObjectTemplates::Register(GemParticleTemplate, BuildGemParticle);
}

void CountersContent::Build(Engine::Transform& layer, Engine::Transform& rewardsLayer) {
    // The column hangs from the left edge; its counters slide in from outside the screen.
    Engine::GameObject* column = Engine::GameObject::Create(CountersName, &layer);
    Engine::RectTransform& columnRect = Engine::RectTransform::Of(*column);
    columnRect.SetAnchors(Engine::Vector2(0.0f, 1.0f), Engine::Vector2(0.0f, 1.0f));
    columnRect.SetPivot(Engine::Vector2(0.0f, 1.0f));
    // Four slots of 96 make the column 384 units high; adding a fifth counter means raising this
    // factor as well as adding its slot.
    columnRect.SetSizeDelta(Engine::Vector2(CounterWidth, CounterSpacing * 4.0f));
    columnRect.SetAnchoredPosition(Engine::Vector2(0.0f, CountersTop));
    auto* layout = column->AddComponent<CountersLayoutView>();
    Engine::Transform& counters = column->GetTransform();
    // The last argument is the slot, counted from the top. The builder returns the concrete view,
    // kept here as its base type because the layout and the anchor code below need no more than
    // that.
    BaseCounterView* gems = BuildCounter<GemsCounterView>("GemsCounter", HudSprites::GemIcon, counters, 0);
    BaseCounterView* eggs = BuildCounter<BallsCounterView>("BallsCounter", HudSprites::EggIcon, counters, 1);
    BaseCounterView* energy = BuildCounter<EnergyCounterView>("EnergyCounter", HudSprites::EnergyIcon, counters, 2);
    BaseCounterView* keys = BuildCounter<KeysCounterView>("KeysCounter", HudSprites::KeyIcon, counters, 3);
    // The list is in slot order, top to bottom. A counter becomes visible only when both it and
    // the column are active, as the two are switched off separately.
    for (BaseCounterView* counter : {gems, eggs, energy, keys}) layout->_counters.emplace_back(counter);
    column->SetActive(false);

    // Where the chest gems fly: the gems counter's icon.
    Engine::Transform& gemIcon = gems->_iconTransform->GetTransform();
    // Being a child of the icon, the anchor moves along when the column slides or the counter is
    // laid out again, so the flight's target needs no updating of its own.
    Engine::GameObject* anchor = Engine::GameObject::Create("GemsAnchor", &gemIcon);
    Engine::RectTransform& anchorRect = Engine::RectTransform::Of(*anchor);
    anchorRect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
    anchorRect.SetSizeDelta(Engine::Vector2(8.0f));
    auto* anchorView = anchor->AddComponent<GemsAnchorView>();
    anchorView->_rectTransform = Engine::Handle<Engine::RectTransform>(&anchorRect);
    // On the overlay canvas its place is in pixels: the gems fly to the point a few units in
    // front of the camera under it.
    anchorView->ScreenDepth = GemsAnchorDepth;

    BuildGemsBalance(layer);

    // The reward gems fly over the whole HUD and over the popup whose claim sent them.
    Engine::GameObject* rewards = Engine::GameObject::Create(RewardsName, &rewardsLayer);
    Engine::RectTransform& rewardsRect = Engine::RectTransform::Of(*rewards);
    // Stretched over the whole rewards layer with a zero size delta, so it has the layer's own
    // size. Unlike the column and the plate, this object stays active.
    rewardsRect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rewardsRect.SetSizeDelta(Engine::Vector2(0.0f));
    rewards->AddComponent<RewardsAnimationView>();
}

} // namespace Game::Content
