#pragma once

#include "engine/render/RenderBackend.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// The headless backend: draws nothing, remembers what it was asked. Tests read the last frame's
// submissions, the effect calls and the capture requests.
//
// The effect log keeps the latest calls only (at least EffectLogCapacity / 2 of them once full),
// in storage it reuses, so a long headless run neither grows without end nor allocates per
// effect once the log has filled.
class NullRenderBackend final : public RenderBackend {
public:
    std::string_view Name() const override { return "Null"; }
    void Render(const RenderFrame& frame) override;
    static constexpr size_t EffectLogCapacity = 512;

    void OnEffect(std::string_view kind, std::string_view objectName, std::string_view detail) override {
        RecordEffect(kind, objectName, detail);
    }
    // Records the request; there is no image to write.
    bool Capture(const std::string& path) override;

    uint64_t FrameCount() const { return _frames; }
    // A copy of the last frame (its overlay copied into OverlayCopy()).
    const RenderFrame& LastFrame() const { return _last; }
    const DrawList2D& OverlayCopy() const { return _overlay; }
    // The recorded effect calls, oldest first.
    std::span<const EffectCall> Effects() const { return {_effects.data(), _effectCount}; }
    const std::vector<std::string>& CaptureRequests() const { return _captures; }
    void ClearEffects() { _effectCount = 0; }

    // Lookups in the last frame by scene object name; null when absent.
    const MeshDrawItem* FindMesh(std::string_view objectName) const;
    const TextDrawItem* FindText(std::string_view objectName) const;
    const ParticleDrawItem* FindParticles(std::string_view objectName) const;
    const LineDrawItem* FindLine(std::string_view objectName) const;
    const SpriteDrawItem* FindSprite(std::string_view objectName) const;
    size_t CountEffects(std::string_view kind, std::string_view objectName = {}) const;

    // Keep every frame (off by default; long runs would grow without end).
    void SetKeepHistory(bool keep) { _keepHistory = keep; }
    const std::vector<RenderFrame>& History() const { return _history; }

private:
    uint64_t _frames = 0;
    RenderFrame _last;
    DrawList2D _overlay;
    void RecordEffect(std::string_view kind, std::string_view objectName, std::string_view detail);

    // Slots [0, _effectCount) hold the log; the rest wait, with their strings' storage, to be reused.
    std::vector<EffectCall> _effects;
    size_t _effectCount = 0;
    std::vector<std::string> _captures;
    bool _keepHistory = false;
    std::vector<RenderFrame> _history;
};

} // namespace Engine
