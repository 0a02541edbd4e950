/*
 * Runs the UI's part of a frame through two steps that the constructor registers, one that turns
 * input into UI events and one that draws. Both update the canvases first, so hit-testing and
 * drawing work on current layout. The system also keeps the registered canvases in two lists of
 * raw pointers, one in registration order and one that is re-sorted on demand for drawing. A
 * separate cache holds greyed copies of textures, keyed by texture id and grey step.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UiSystem::UiSystem() {
    auto& registry = SystemRegistry::Current();
    // After the input layer's own step (which runs at order 0).
    RenderSystem::Current();
    _stepIds.push_back(registry.Register(FramePhase::Input, "UI events", [this] { RunInput(); }, 100));
    // Before the backend draws the frame.
    _stepIds.push_back(registry.Register(FramePhase::Render, "UI canvases", [this] { RunDraw(); }, -100));
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() { return SystemRegistry::Current().GetOrAdd<UiSystem>(); }

// Looks the system up without creating it, unlike Current(), so a query such as RaycastAll does
// not bring a UI into being. Null when there is no current world.
UiSystem* UiSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->Systems().Get<UiSystem>() : nullptr;
}

UiSystem::InputFrame UiSystem::ReadEngineInput() {
    InputFrame frame;
    PointerSample pointer;
    // The input system once, rather than through Input:: for each of a dozen reads.
    InputSystem* input = InputSystem::TryCurrent();
    // Without an input system a default sample is still reported, so Process runs every frame with
    // this source. Only a source set by hand can leave the pointer out.
    if (!input) {
        frame.Pointer = pointer;
        return frame;
    }
    if (!input->Touches().empty()) {
        const Touch& touch = input->Touches().front();
        pointer.Position = touch.Position;
        // An ended or cancelled touch still gives its position but no longer counts as pressed, so
        // the release lands where the finger left.
        pointer.Pressed = touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled;
    } else {
        pointer.Position = input->MousePosition();
    }
    frame.Pointer = pointer;
    frame.Text = input->InputString();
    static const std::pair<KeyCode, UiKey> keys[] = {
        {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},   {KeyCode::LeftArrow, UiKey::Left},
        {KeyCode::RightArrow, UiKey::Right},    {KeyCode::Home, UiKey::Home},       {KeyCode::End, UiKey::End},
        {KeyCode::Return, UiKey::Enter},        {KeyCode::KeypadEnter, UiKey::Enter}, {KeyCode::Escape, UiKey::Escape},
    };
    // Keys come out in table order, not in the order they were pressed: Left and Backspace going
    // down in one frame give Backspace first.
    for (auto& [code, key] : keys)
        if (input->KeyDown(code)) frame.Keys.push_back(key);
    return frame;
}

void UiSystem::RunInput() {
    Canvas::ForceUpdateCanvases();
    InputFrame frame = _input ? _input() : ReadEngineInput();
    // The pointer goes first because it can change the selection that text and keys then act on.
    // Text goes before keys, so characters and Enter arriving in one frame are typed before they
    // are submitted.
    if (frame.Pointer) _events.Process(*frame.Pointer);
    if (!frame.Text.empty()) _events.ProcessText(frame.Text);
    for (UiKey key : frame.Keys) _events.ProcessKey(key);
    // The window delivers typed text only while a field has the focus.
    GameObject* selected = _events.CurrentSelected();
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    bool wantsText = field && field->IsFocused();
    // Read after all events, so a field selected this frame counts at once. Only a change is
    // passed on, not the state of each frame.
    if (wantsText != _textInputActive) {
        _textInputActive = wantsText;
        Input::SetTextInputActive(wantsText);
    }
}

void UiSystem::RunDraw() {
    // Updated again because event handlers and other steps may have changed the layout since
    // RunInput. This happens even when the drawing below is skipped.
    Canvas::ForceUpdateCanvases();
    // Nobody sees the overlay of an unwatched frame; a list set by hand is always filled.
    if (!_target && !RenderSystem::Current().DrawsThisFrame()) return;
    DrawCanvases(_target ? *_target : RenderSystem::Current().Overlay());
}

// A canvas registered twice stays listed once but gets a new number: two canvases get 1 and 2, and
// registering the first again returns 3. Numbers are not reused after a canvas leaves.
int64_t UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) {
        _canvases.push_back(canvas);
        _drawingOrder.push_back(canvas);
    }
    return _nextCanvasOrder++;
}

// Both lists hold plain pointers that the sort dereferences, so a canvas must leave before it is
// destroyed. An unknown canvas changes nothing.
void UiSystem::UnregisterCanvas(Canvas* canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), canvas), _canvases.end());
    _drawingOrder.erase(std::remove(_drawingOrder.begin(), _drawingOrder.end(), canvas), _drawingOrder.end());
}

const std::vector<Canvas*>& UiSystem::CanvasesInDrawingOrder() {
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        return a->_order < b->_order;
    };
    // Insertion sort: stable, in place, one comparison per canvas when already in order.
    for (size_t i = 1; i < _drawingOrder.size(); ++i) {
        Canvas* moving = _drawingOrder[i];
        size_t j = i;
        // Larger entries shift right until the moving one fits: with orders 0, 5, 3 the 5 moves to
        // index 2 and the 3 lands at index 1.
        for (; j > 0 && before(moving, _drawingOrder[j - 1]); --j) _drawingOrder[j] = _drawingOrder[j - 1];
        _drawingOrder[j] = moving;
    }
    return _drawingOrder;
}

std::shared_ptr<Texture2D> UiSystem::GreyTexture(const std::shared_ptr<Texture2D>& source, float level) {
    // Rounded to the nearest eighth: 0.3 gives 2.4, so step 2 and a pull of 0.25, while 0.05 gives
    // step 0 and returns the source itself. A texture thus has at most eight variants.
    int step = static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * 8.0f));
    if (!source || step == 0) return source;
    // Forget variants of textures that are gone.
    for (auto it = _grey.begin(); it != _grey.end();) it = it->second.Source.expired() ? _grey.erase(it) : std::next(it);
    // A new key yields an entry with no grey texture, which falls through to the build below, as
    // does an entry whose source has since changed version.
    auto& entry = _grey[{source->Id(), step}];
    if (entry.Grey && entry.Version == source->Version()) return entry.Grey;
    float t = static_cast<float>(step) / 8.0f;
    auto grey = std::make_shared<Texture2D>(source->Width(), source->Height());
    grey->Name = source->Name + " (grey)";
    grey->Filter = source->Filter;
    grey->Wrap = source->Wrap;
    const auto& in = source->Pixels();
    auto& out = grey->Pixels();
    for (size_t i = 0; i + 3 < in.size() && i + 3 < out.size(); i += 4) {
        float r = in[i], g = in[i + 1], b = in[i + 2];
        // Each channel moves from its own value toward the weighted brightness. For (200, 100, 50)
        // the brightness is 124.2, and at t = 0.5 the result is (162, 112, 87). Alpha is copied
        // unchanged.
        float l = 0.299f * r + 0.587f * g + 0.114f * b;
        out[i] = static_cast<uint8_t>(std::lround(r + (l - r) * t));
        out[i + 1] = static_cast<uint8_t>(std::lround(g + (l - g) * t));
        out[i + 2] = static_cast<uint8_t>(std::lround(b + (l - b) * t));
        out[i + 3] = in[i + 3];
    }
    grey->Apply();
    // The source is held weakly, so the cache does not keep it alive; the grey copy is held until
    // a later call finds the source gone.
    entry = {source, source->Version(), grey};
    return grey;
}

} // namespace Engine
