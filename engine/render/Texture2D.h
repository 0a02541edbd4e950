#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An RGBA8 image in memory, rows from the top. Backends upload it on first use and again
// whenever Version() moves (Apply after editing Pixels).
class Texture2D {
public:
    Texture2D(int width, int height, Color fill = Color::White());

    std::string Name;
    FilterMode Filter = FilterMode::Bilinear;
    TextureWrapMode Wrap = TextureWrapMode::Clamp;

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Grows or shrinks the image, keeping the pixels that still fit; new ones take the fill.
    void Resize(int width, int height, Color fill = Color::Clear());
    void Apply() { ++_version; }
    uint64_t Version() const { return _version; }
    // Unique for the life of the process; backends key their caches on it.
    uint64_t Id() const { return _id; }

    // PNG, JPEG, BMP or TGA from a file; null (and an error line) when it cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& path);
    // The same from encoded bytes; null and the reason in `error` when they do not decode.
    static std::shared_ptr<Texture2D> Decode(const uint8_t* bytes, size_t size, std::string& error);
    // The shared 1x1 white texture that stands for "no texture".
    static const std::shared_ptr<Texture2D>& WhiteTexture();

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    uint64_t _id;
};

// Writes RGBA8 pixels (rows from the top) as a PNG file; false (and an error line) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace Engine
