#pragma once

#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A call on an effect component (particle play/stop/clear, trail clear, ...), passed to the
// backend as it happens so that headless tests can assert on what the game asked for. The
// backend gets the parts as views (valid during the call only): effects play every frame, and
// a backend that keeps nothing builds no strings.
struct EffectCall {
    std::string Kind;       // "Play", "Stop", "Clear", "Emit", "TrailClear", "Capture"
    std::string ObjectName; // the scene object of the component
    std::string Detail;     // e.g. "withChildren", a particle count, a file name
    bool operator==(const EffectCall&) const = default;
};

// Draws frames. The null backend records them; the OpenGL backend draws them.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual void Render(const RenderFrame& frame) = 0;
    virtual void OnEffect(std::string_view kind, std::string_view objectName, std::string_view detail) {
        (void)kind, (void)objectName, (void)detail;
    }
    // The last rendered frame as RGBA8, rows from the top; false when there is none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }
    // Writes the last rendered frame as a PNG file; false (and a line in the log) when it cannot.
    virtual bool Capture(const std::string& path);
};

} // namespace Engine
