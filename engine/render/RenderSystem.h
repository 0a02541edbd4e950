#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SystemRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Renderer;
class Light;

// The rendering subsystem of a runtime: created on first use (Current()), it runs in the
// frame's Render phase, where it steps particle systems and trails, gathers every enabled
// renderer on an active object, the cameras, the environment and the 2D overlay into a
// RenderFrame, and hands it to its backend (the null backend until another is set).
class RenderSystem {
public:
    // The order of the drawing step within the Render phase. Whoever fills the overlay (the UI
    // toolkit) registers a Render step with a lower order.
    static constexpr int DrawOrder = 0;

    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current runtime's render system, created (and its step registered) on first use.
    static RenderSystem& Current();
    // Null when there is no runtime or no render system yet.
    static RenderSystem* TryCurrent();
    // Passes an effect call to the current backend, when there is a render system. Allocates
    // nothing itself (see EffectCall).
    static void NotifyEffect(std::string_view kind, std::string_view objectName, std::string_view detail = {});

    void SetBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *_backend; }
    // The backend as the null backend, or null when another one is set.
    NullRenderBackend* Null() { return dynamic_cast<NullRenderBackend*>(_backend.get()); }

    RenderSettings& Settings() { return _settings; }
    // Screen-space drawing of this frame; cleared after every frame is drawn.
    DrawList2D& Overlay() { return _overlay; }

    // Writes the frame being drawn (at the end of this frame's drawing) as a PNG file.
    void CaptureScreenshot(std::string path);

    // The drawing step (the Render phase calls it; tests may call it directly).
    void RenderFrameNow();
    const RenderFrame& LastFrame() const { return _frame; }
    uint64_t FramesDrawn() const { return _framesDrawn; }

    // For a run nobody watches (the headless level runner): the drawing step still steps particle
    // systems and trails and lets debug lines expire, but gathers and hands over nothing, and the
    // UI draws no canvas into the overlay (layout and hit tests go on), except on a frame a
    // screenshot waits for. Off by default: tests read what the null backend was given.
    void SetFramesUnwatched(bool unwatched) { _unwatched = unwatched; }
    bool FramesUnwatched() const { return _unwatched; }
    // Whether this frame is gathered and drawn.
    bool DrawsThisFrame() const { return !_unwatched || !_captures.empty(); }

    // Debug lines live until the game time passes their end (one frame for a duration of 0).
    void AddDebugLine(const DebugLine& line, float duration);

    // Renderers and lights register themselves while enabled on an active object.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    size_t RendererCount() const { return _rendererCount; }

private:
    const Light* ResolveSun() const;

    std::shared_ptr<RenderBackend> _backend;
    RenderSettings _settings;
    DrawList2D _overlay;
    RenderFrame _frame;
    std::vector<Camera*> _cameraOrder; // this frame's cameras by depth, kept between frames
    std::vector<Renderer*> _renderers; // holes (null) until the next compaction
    size_t _rendererCount = 0;
    std::vector<Light*> _lights;
    struct TimedLine {
        DebugLine Line;
        double Until;
        bool OneFrame;
    };
    std::vector<TimedLine> _debugLines;
    std::vector<std::string> _captures;
    uint64_t _framesDrawn = 0;
    bool _unwatched = false;
    SystemRegistry* _registry = nullptr;
    int _stepId = 0;
};

} // namespace Engine
