#include "game/content/hud/CountersContent.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/ui/counters/CounterViews.h"
#include "game/ui/healthbars/HealthBarView.h"
#include "game/ui/hud/GemsAnchorView.h"

namespace Game::Content {

namespace {

const Engine::Color FrameColor{0.05f, 0.05f, 0.08f, 0.85f};
const Engine::Color GreenColor{0.26f, 0.63f, 0.28f, 1.0f};
const Engine::Color RedColor{0.85f, 0.16f, 0.16f, 1.0f};
constexpr float CounterWidth = 220.0f;
constexpr float CounterHeight = 56.0f;
// Below the HUD's top row of buttons.
constexpr float CountersTop = -270.0f;
// How far in front of the camera the chest gems end their flight.
constexpr float GemsAnchorDepth = 6.0f;

Engine::RectTransform& Stretch(Engine::RectTransform& rect, float inset = 0.0f) {
    rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rect.SetSizeDelta(Engine::Vector2(-2.0f * inset));
    rect.SetAnchoredPosition(Engine::Vector2(0.0f));
    return rect;
}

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

void BuildHealthBar(Engine::GameObject& root) {
    auto* frame = root.AddComponent<Engine::Image>();
    frame->SetColor(FrameColor);
    frame->RaycastTarget = false;
    Engine::RectTransform& rect = frame->GetRectTransform();
    rect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
    rect.SetPivot(Engine::Vector2(0.5f));
    rect.SetSizeDelta(Engine::Vector2(100.0f, CountersContent::HealthBarHeight));
    auto* view = root.AddComponent<HealthBarView>();
    view->_rectTransform = Engine::Handle<Engine::RectTransform>(&rect);
    // Green fills from the left up to the health left, red from the right over what was lost.
    view->_greenBar = Engine::Handle<Engine::Image>(FilledBar("Green", root.GetTransform(), GreenColor, 0));
    view->_redBar = Engine::Handle<Engine::Image>(FilledBar("Red", root.GetTransform(), RedColor, 1));
    view->SetValue(1.0f, GreenColor);
}

template <class View>
View* BuildCounter(const char* name, const char* caption, Engine::Transform& canvas, int slot) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &canvas);
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    // Along the top edge, from the left.
    rect.SetAnchors(Engine::Vector2(0.0f, 1.0f), Engine::Vector2(0.0f, 1.0f));
    rect.SetPivot(Engine::Vector2(0.0f, 1.0f));
    rect.SetSizeDelta(Engine::Vector2(CounterWidth, CounterHeight));
    rect.SetAnchoredPosition(Engine::Vector2(16.0f + slot * (CounterWidth + 8.0f), CountersTop));
    auto* label = Engine::GameObject::Create("Text", &object->GetTransform())->AddComponent<Engine::Label>();
    label->FontSize = 36.0f;
    label->RaycastTarget = false;
    Stretch(label->GetRectTransform());
    auto* view = object->AddComponent<View>();
    view->_text = Engine::Handle<Engine::Label>(label);
    view->_rectTransform = Engine::Handle<Engine::RectTransform>(&rect);
    // The label stands for the icon, so the pulse scales it.
    view->_iconTransform = Engine::Handle<Engine::RectTransform>(&label->GetRectTransform());
    view->Caption = caption;
    view->SetValue(0);
    // Shown by its controller at each load.
    object->SetActive(false);
    return view;
}

} // namespace

void CountersContent::RegisterAssets() { ObjectTemplates::Register(HealthBarTemplate, BuildHealthBar); }

void CountersContent::Build(Engine::Transform& canvas) {

    BuildCounter<BallsCounterView>("BallsCounter", "Eggs", canvas, 0);
    BuildCounter<GemsCounterView>("GemsCounter", "Gems", canvas, 1);
    BuildCounter<EnergyCounterView>("EnergyCounter", "Energy", canvas, 2);
    BuildCounter<KeysCounterView>("KeysCounter", "Keys", canvas, 3);

    // Where the chest gems fly: beside the gems counter.
    Engine::GameObject* anchor = Engine::GameObject::Create("GemsAnchor", &canvas);
    Engine::RectTransform& rect = Engine::RectTransform::Of(*anchor);
    rect.SetAnchors(Engine::Vector2(0.0f, 1.0f), Engine::Vector2(0.0f, 1.0f));
    rect.SetSizeDelta(Engine::Vector2(CounterHeight));
    rect.SetAnchoredPosition(Engine::Vector2(16.0f + (CounterWidth + 8.0f) + CounterHeight * 0.5f, CountersTop - CounterHeight * 0.5f));
    // On the overlay canvas its place is in pixels: the gems fly to the point a few units in front
    // of the camera under it.
    anchor->AddComponent<GemsAnchorView>()->ScreenDepth = GemsAnchorDepth;
}

} // namespace Game::Content
