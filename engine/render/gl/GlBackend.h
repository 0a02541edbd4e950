#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// Draws frames through OpenGL 3.3 core on the context current on the calling thread (the
// window's, engine/window). Everything goes to an off-screen target first, so frames can be read
// back and captured whatever the window system does; Present copies it to the window.
//
// Opaque meshes are grouped by mesh, texture and shader and drawn instanced (one draw call per
// group, the per-object values in an instance buffer); transparent meshes, sprites, text,
// particles (CPU billboards), trails and lines are sorted back to front and drawn from one
// streamed vertex buffer; the 2D overlay is drawn last in screen space.
class GlBackend final : public RenderBackend {
public:
    struct Stats {
        int DrawCalls = 0;
        int Instances = 0;
        int DynamicVertices = 0;
        int UploadedMeshes = 0;   // meshes (re)uploaded this frame
        int UploadedTextures = 0;
    };

    // Throws std::runtime_error when the context is not 3.3 core or a shader fails to build.
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    std::string_view Name() const override { return "OpenGL"; }
    void Render(const RenderFrame& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Copies the last frame to the default framebuffer of the given size (the window's drawable).
    void Present(int windowWidth, int windowHeight);
    // Waits for the GPU to finish the frame (benchmarks).
    void Finish();

    const Stats& LastStats() const { return _stats; }
    std::string RendererName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Stats _stats;
};

} // namespace Engine
