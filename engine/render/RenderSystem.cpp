/*
 * Runs the render step of a frame: it advances the registered renderers, gathers cameras,
 * renderers and debug lines into one reused RenderFrame and hands that to the backend. Renderers
 * and lights enter and leave through Add and Remove, and the frame step walks those lists. Debug
 * lines, overlay and screenshot requests pile up between frames and are consumed by the step. When
 * a frame is not drawn, renderers still advance but no frame is built.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

RenderSystem::RenderSystem() : _backend(std::make_shared<NullRenderBackend>()) {
    RegisterRenderAssetLoaders();
    // The registry is remembered so that the destructor unregisters the step from the one it was
    // registered with.
    _registry = &SystemRegistry::Current();
    _stepId = _registry->Register(FramePhase::Render, "Render", [this] { RenderFrameNow(); }, DrawOrder);
}

RenderSystem::~RenderSystem() {
    // Renderers still registered (only possible when the system goes first) forget it.
    for (auto* r : _renderers)
        if (r) {
            r->_system = nullptr;
            r->_slot = -1;
        }
    _registry->Unregister(_stepId);
}

RenderSystem& RenderSystem::Current() { return World::Current().Systems().GetOrAdd<RenderSystem>(); }

// Unlike Current, this does not create a render system, and it returns null when there is no
// world.
RenderSystem* RenderSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->Systems().Get<RenderSystem>() : nullptr;
}

void RenderSystem::NotifyEffect(std::string_view kind, std::string_view objectName, std::string_view detail) {
    // Without a render system the effect call is dropped.
    if (auto* system = TryCurrent()) system->_backend->OnEffect(kind, objectName, detail);
}

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    // Passing null puts the null backend back, so the calls through _backend need no check.
    _backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

// The path is only queued; the file is written after the next frame that is drawn.
void RenderSystem::CaptureScreenshot(std::string path) { _captures.push_back(std::move(path)); }

void RenderSystem::Add(Renderer& renderer) {
    if (renderer._system == this) return;
    // A renderer belongs to one system at a time, and its slot is its index in that system's list.
    if (renderer._system) renderer._system->Remove(renderer);
    renderer._system = this;
    renderer._slot = static_cast<long>(_renderers.size());
    _renderers.push_back(&renderer);
    ++_rendererCount;
}

void RenderSystem::Remove(Renderer& renderer) {
    if (renderer._system != this) return;
    if (renderer._slot >= 0 && static_cast<size_t>(renderer._slot) < _renderers.size())
        _renderers[static_cast<size_t>(renderer._slot)] = nullptr;
    renderer._system = nullptr;
    renderer._slot = -1;
    --_rendererCount;
}

void RenderSystem::Add(Light& light) {
    if (std::find(_lights.begin(), _lights.end(), &light) == _lights.end()) _lights.push_back(&light);
}

void RenderSystem::Remove(Light& light) { std::erase(_lights, &light); }

void RenderSystem::AddDebugLine(const DebugLine& line, float duration) {
    // A duration of 2 at game time 10 expires at 12. Zero or less marks the line for a single
    // frame.
    _debugLines.push_back({line, Time::GameTimeAsDouble() + std::max(duration, 0.0f), duration <= 0.0f});
}

const Light* RenderSystem::ResolveSun() const {
    if (Light* sun = _settings.Sun.Get())
        if (sun->IsActiveAndEnabled()) return sun;
    // Among several directional lights, the one registered first wins.
    for (auto* light : _lights)
        if (light->Type == LightType::Directional && light->IsActiveAndEnabled()) return light;
    return nullptr;
}

void RenderSystem::RenderFrameNow() {
    // Close the holes left by renderers that went away; indices follow.
    if (_renderers.size() > _rendererCount) {
        // The count covers live renderers and the list size includes holes, so a difference means
        // there is something to close. The slots A, empty, C become A at 0 and C at 1.
        size_t out = 0;
        for (auto* r : _renderers) {
            if (!r) continue;
            r->_slot = static_cast<long>(out);
            _renderers[out++] = r;
        }
        _renderers.resize(out);
    }

    float dt = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // Advancing may enable, disable or destroy renderers (a finished effect that disables its
    // object): walk by index over the renderers present now, skipping the ones gone meanwhile.
    for (size_t i = 0, n = _renderers.size(); i < n && i < _renderers.size(); ++i)
        if (Renderer* r = _renderers[i]) r->Advance(dt, unscaled);

    if (!DrawsThisFrame()) {
        const double now = Time::GameTimeAsDouble();
        // Lines expire and the overlay is emptied on skipped frames too, or both would pile up
        // until the next drawn one. Queued screenshots stay queued.
        std::erase_if(_debugLines, [&](const TimedLine& l) { return l.OneFrame || l.Until <= now; });
        _overlay.Clear();
        return;
    }

    _frame.Rewind();
    _frame.FrameIndex = static_cast<uint64_t>(Time::FrameCount());
    _frame.Width = Screen::Width();
    _frame.Height = Screen::Height();
    _frame.Environment = _settings.Resolve(ResolveSun());

    Camera::AllCameras(_cameraOrder);
    // By depth, equal depths in creation order (an insertion sort: stable and allocation-free).
    for (size_t i = 1; i < _cameraOrder.size(); ++i) {
        Camera* moving = _cameraOrder[i];
        size_t j = i;
        // The strict comparison is what keeps cameras of equal depth in order. Depths 0, 2, 1
        // become 0, 1, 2 by shifting the 2 one place up.
        for (; j > 0 && moving->Depth < _cameraOrder[j - 1]->Depth; --j) _cameraOrder[j] = _cameraOrder[j - 1];
        _cameraOrder[j] = moving;
    }
    for (Camera* camera : _cameraOrder) {
        RenderCameraData& data = _frame.AddCamera();
        data.Name = camera->GetGameObject().Name();
        data.View = camera->ViewMatrix();
        data.Projection = camera->ProjectionMatrix();
        data.Position = camera->GetTransform().Position();
        data.Forward = camera->GetTransform().Forward();
        data.Background = camera->ClearColor;
        data.ClearToSky = _frame.Environment.SkyGradient;
        data.Near = camera->NearClipPlane;
        data.Far = camera->FarClipPlane;
        data.FieldOfView = camera->FieldOfView;
    }

    // The size is read anew on each pass, so renderers that were registered while others advanced
    // are collected in this frame already.
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (Renderer* r = _renderers[i]) r->Collect(_frame);

    double now = Time::GameTimeAsDouble();
    // Lines are copied before expired ones are removed, so a one-frame line is drawn once.
    for (auto& l : _debugLines) _frame.DebugLines.push_back(l.Line);
    std::erase_if(_debugLines, [&](const TimedLine& l) { return l.OneFrame || l.Until <= now; });

    // Trim has to come before Render, or items left from the last frame would be drawn again.
    _frame.Trim();
    _frame.Overlay = &_overlay;
    _backend->Render(_frame);
    ++_framesDrawn;
    // The frame points at the overlay only while the backend draws; after that the overlay is
    // emptied for the next frame.
    _frame.Overlay = nullptr;
    _overlay.Clear();

    // The queue is taken over whole, so a request made while these are written waits for the next
    // drawn frame. Capturing comes after Render because it reads the last rendered frame.
    auto captures = std::move(_captures);
    _captures.clear();
    for (auto& path : captures) {
        if (_backend->Capture(path)) Log::Info("Screenshot written: " + path);
    }
}

} // namespace Engine
