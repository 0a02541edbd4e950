/*
 * Keeps RGBA8 images in memory, made from a fill colour, a file or encoded bytes, and writes raw
 * pixels out as PNG. Pixel edits change the memory copy alone; a renderer that watches the version
 * sees them once Apply moves it, which Resize does itself. Ids come from one shared counter, so
 * caches can tell images apart even when one reuses another's address.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {
// Starts at 1, which leaves 0 free to mean no texture; atomic, so textures made on different
// threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};

// Rounds to the nearest byte after clamping: 0.5 gives 128, and 1.7 gives 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

Texture2D::Texture2D(int width, int height, Color fill)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _id(nextTextureId++) {
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = ToByte(fill.r);
        _pixels[i + 1] = ToByte(fill.g);
        _pixels[i + 2] = ToByte(fill.b);
        _pixels[i + 3] = ToByte(fill.a);
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Coordinates outside the image are ignored, where GetPixel clamps them to the edge. The version
// stays put, so call Apply after a batch of edits.
void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

// A new buffer is needed because the row length changes: going from 4 to 6 pixels wide moves row 1
// from byte 16 to byte 24. The copy uses the old _width, so the size fields are updated after it.
void Texture2D::Resize(int width, int height, Color fill) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const uint8_t bytes[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = bytes[i % 4];
    int rows = std::min(height, _height), cols = std::min(width, _width);
    for (int y = 0; y < rows; ++y)
        std::copy_n(&_pixels[static_cast<size_t>(y) * _width * 4], cols * 4, &pixels[static_cast<size_t>(y) * width * 4]);
    _pixels = std::move(pixels);
    _width = width;
    _height = height;
    Apply();
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Four channels are requested whatever the file holds, which is what makes the copy of w * h *
    // 4 bytes valid.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Texture2D: cannot read image '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    std::copy_n(data, static_cast<size_t>(w) * h * 4, texture->_pixels.data());
    stbi_image_free(data);
    auto slash = path.find_last_of('/');
    texture->Name = slash == std::string::npos ? path : path.substr(slash + 1);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const uint8_t* bytes, size_t size, std::string& error) {
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        error = "no image data";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    std::copy_n(data, static_cast<size_t>(w) * h * 4, texture->_pixels.data());
    stbi_image_free(data);
    return texture;
}

// Built on the first call and shared by its callers, so editing its pixels would show wherever it
// is used.
const std::shared_ptr<Texture2D>& Texture2D::WhiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, Color::White());
        t->Name = "White";
        return t;
    }();
    return white;
}

// A buffer longer than the image needs is accepted and the rest ignored; a shorter one is refused,
// as the encoder would read past its end.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("WritePng: no image to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("WritePng: cannot write '" + path + "'");
        return false;
    }
    return true;
}

} // namespace Engine
