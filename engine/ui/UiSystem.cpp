#include "engine/ui/UiSystem.h"

#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UiSystem::UiSystem() {
    auto& registry = SystemRegistry::Current();
    // After the input layer's own step (which runs at order 0).
    _stepIds.push_back(registry.Register(FramePhase::Input, "UI events", [this] { RunInput(); }, 100));
    // Before the backend draws the frame.
    _stepIds.push_back(registry.Register(FramePhase::Render, "UI canvases", [this] { RunDraw(); }, -100));
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() { return SystemRegistry::Current().GetOrAdd<UiSystem>(); }

UiSystem* UiSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->Systems().Get<UiSystem>() : nullptr;
}

void UiSystem::RunInput() {
    Canvas::ForceUpdateCanvases();
    if (!_input) return;
    InputFrame frame = _input();
    if (frame.Pointer) _events.Process(*frame.Pointer);
    if (!frame.Text.empty()) _events.ProcessText(frame.Text);
    for (UiKey key : frame.Keys) _events.ProcessKey(key);
}

void UiSystem::RunDraw() {
    Canvas::ForceUpdateCanvases();
    DrawList2D& list = Target();
    if (&list == &_overlay) _overlay.Clear();
    DrawCanvases(list);
}

int64_t UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
    return _nextCanvasOrder++;
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), canvas), _canvases.end());
}

std::shared_ptr<Texture2D> UiSystem::GreyTexture(const std::shared_ptr<Texture2D>& source, float level) {
    int step = static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * 8.0f));
    if (!source || step == 0) return source;
    // Forget variants of textures that are gone.
    for (auto it = _grey.begin(); it != _grey.end();) it = it->second.Source.expired() ? _grey.erase(it) : std::next(it);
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
        float l = 0.299f * r + 0.587f * g + 0.114f * b;
        out[i] = static_cast<uint8_t>(std::lround(r + (l - r) * t));
        out[i + 1] = static_cast<uint8_t>(std::lround(g + (l - g) * t));
        out[i + 2] = static_cast<uint8_t>(std::lround(b + (l - b) * t));
        out[i + 3] = in[i + 3];
    }
    grey->Apply();
    entry = {source, source->Version(), grey};
    return grey;
}

} // namespace Engine
