#include "platform/publisher/mediation/SimulatedAdPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/publisher/mediation/SimulatedMediation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Zentrio {

namespace {

Engine::GameObject& Child(const char* name, Engine::Transform& parent, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                          Engine::Vector2 size, Engine::Vector2 position) {
    // The object is created under its parent first, so the anchors, given as fractions from 0 to
    // 1, relate to that parent's rectangle.
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto& rect = Engine::RectTransform::Of(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return *object;
}

Engine::Label& Text(Engine::GameObject& object, float size, Engine::Color color) {
    auto* label = object.AddComponent<Engine::Label>();
    label->FontSize = size;
    label->RichText = false;
    label->SetColor(color);
    return *label;
}

} // namespace

// Each call builds a new canvas, so the caller has to keep the result; ShowPanel does this with a
// handle and comes here only when that handle is empty.
SimulatedAdPanel& SimulatedAdPanel::For(const std::shared_ptr<SimulatedMediation>& mediation) {
    Engine::GameObject* root = Engine::GameObject::Create("SimulatedAdCanvas");
    Engine::Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SortingOrder = SortingOrder;
    root->AddComponent<Engine::CanvasScaler>();
    auto* panel = root->AddComponent<SimulatedAdPanel>();
    // Must be set before Build, whose closing Refresh reads the mediation and would otherwise hide
    // the panel although an ad is on screen.
    panel->_mediation = mediation;
    panel->Build();
    return *panel;
}

void SimulatedAdPanel::Build() {
    Engine::Transform& canvas = GetTransform();
    // The backdrop takes every press: nothing of the game under the ad reacts.
    Engine::GameObject& panel = Child(PanelName, canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel.AddComponent<Engine::Image>()->SetColor(Engine::Color(0.08f, 0.08f, 0.12f, 1.0f));
    // A placeholder "creative": a bright card in the middle of the screen.
    Engine::GameObject& card = Child("AdCard", panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {820.0f, 820.0f}, {0.0f, 60.0f});
    auto* cardImage = card.AddComponent<Engine::Image>();
    cardImage->SetColor(Engine::Color(0.95f, 0.55f, 0.15f, 1.0f));
    // The card takes no presses itself; they are left to the backdrop behind it.
    cardImage->RaycastTarget = false;
    Engine::GameObject& title = Child("AdTitle", card.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {760.0f, 300.0f}, {0.0f, 0.0f});
    _title = Engine::Handle<Engine::Label>(&Text(title, 64.0f, Engine::Color::White()));
    Engine::GameObject& countdown =
        Child(CountdownName, panel.GetTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {820.0f, 120.0f}, {0.0f, 260.0f});
    _countdown = Engine::Handle<Engine::Label>(&Text(countdown, 72.0f, Engine::Color::White()));
    // The close box, top right, clear of the screen's edge.
    Engine::GameObject& close = Child(CloseBoxName, panel.GetTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {140.0f, 140.0f}, {-110.0f, -110.0f});
    close.AddComponent<Engine::Image>()->SetColor(Engine::Color(0.85f, 0.85f, 0.88f, 1.0f));
    auto* button = close.AddComponent<Engine::Button>();
    // Capturing this is tied to the hierarchy: the button sits under the canvas object that
    // carries this component.
    button->OnClick.AddListener([this] { Close(); });
    Engine::GameObject& cross = Child("AdCloseCross", close.GetTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Text(cross, 84.0f, Engine::Color(0.1f, 0.1f, 0.12f, 1.0f)).SetText("X");
    // The handle goes to the child, not to the canvas root. Refresh switches only this child on
    // and off, so the component on the root stays active and can bring the panel back for the next
    // ad.
    _panel = Engine::Handle<Engine::GameObject>(&panel);
    Refresh();
}

// The locked pointer keeps the mediation alive while it runs the reward callback and the closed
// report. The Refresh afterwards also hides the panel if the mediation is already gone.
void SimulatedAdPanel::Close() {
    if (auto mediation = _mediation.lock()) mediation->CloseShowingAd();
    Refresh();
}

bool SimulatedAdPanel::IsShown() const {
    const Engine::GameObject* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

std::string SimulatedAdPanel::CountdownText() const {
    const Engine::Label* label = _countdown.Get();
    return label ? label->Text() : std::string();
}

// Does nothing until Build has set the panel handle. An expired mediation counts as showing
// nothing, and the texts are touched only while an ad is on screen.
void SimulatedAdPanel::Refresh() {
    Engine::GameObject* panel = _panel.Get();
    if (!panel) return;
    auto mediation = _mediation.lock();
    const bool showing = mediation && mediation->IsShowingAd();
    if (panel->ActiveSelf() != showing) panel->SetActive(showing);
    if (!showing) return;
    const bool rewarded = mediation->IsShowingRewarded();
    // Rounds up, so 4.2 seconds left reads 5 and the count reaches 0 only at the end. The small
    // subtraction absorbs rounding error: 3.0000000001 reads 3 instead of jumping to 4. The max
    // keeps a slightly negative rest from counting below 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, mediation->ShowingSecondsLeft()) - 1e-6));
    std::string countdown = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds);
    // The label is set only when its text differs, which for the countdown is about once a second
    // rather than every frame.
    if (Engine::Label* label = _countdown.Get(); label && label->Text() != countdown) label->SetText(std::move(countdown));
    std::string title = std::string(rewarded ? "Rewarded video" : "Advertisement") + "\n" + mediation->ShowingPlacement();
    if (Engine::Label* label = _title.Get(); label && label->Text() != title) label->SetText(std::move(title));
}

void SimulatedAdPanel::Update() { Refresh(); }

} // namespace Zentrio
