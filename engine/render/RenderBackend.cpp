/*
 * Implements screenshots on top of ReadPixels, so a backend that can read back its last frame gets
 * PNG capture without overriding Capture.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Engine {

bool RenderBackend::Capture(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Warning(std::string(Name()) + " backend: no rendered frame to capture into '" + path + "'");
        return false;
    }
    return WritePng(path, w, h, rgba);
}

} // namespace Engine
