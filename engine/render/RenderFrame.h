#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderPropertySet.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What one frame asks a backend to draw: built by the render system from the scene's renderer
// components, free of scene types so that backends and their tests need no scene.

struct RenderCameraData {
    std::string Name;
    Matrix4x4 View{1.0f};
    Matrix4x4 Projection{1.0f}; // OpenGL clip space
    Vector3 Position{0.0f};
    Vector3 Forward{0.0f, 0.0f, 1.0f};
    Color Background{0, 0, 0, 1};
    bool ClearToSky = false; // paint the environment's sky gradient instead of the background colour
    float Near = 0.3f, Far = 1000.0f;
    float FieldOfView = 60.0f;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Sky, fog, ambient and sun of the frame (the scene's environment settings).
struct RenderEnvironment {
    Color Ambient{0.45f, 0.45f, 0.5f, 1};
    bool FogEnabled = false;
    FogMode Fog = FogMode::Linear;
    Color FogColor{0.5f, 0.5f, 0.5f, 1};
    float FogStart = 0.0f, FogEnd = 300.0f, FogDensity = 0.01f;
    bool SkyGradient = false;
    Color SkyTop{0.25f, 0.45f, 0.85f, 1}, SkyHorizon{0.75f, 0.85f, 0.95f, 1}, SkyBottom{0.55f, 0.6f, 0.65f, 1};
    bool HasSun = false;
    Vector3 SunDirection{0.0f, -1.0f, 0.0f}; // the way the light travels (the light's forward)
    Color SunColor = Color::White();
    float SunIntensity = 1.0f;
};

// The values our shaders read, resolved from a material and a renderer's property block.
struct DrawParams {
    Color BaseColor = Color::White();        // "_Color"
    std::shared_ptr<Texture2D> Texture;      // "_MainTex"; null: white
    Vector4 TextureScaleOffset{1, 1, 0, 0};
    Color HighlightColor = Color::White();   // "_HighlightColor"
    float Highlight = 0;                     // "_Highlight"
    float Damage = 0;                        // "_Damage"
    float Saturation = 1;                    // "_Saturation" x (1 - "_Desaturate") x (1 - "_Grayscale")
    float Brightness = 1;                    // "_Brightness"
    float SunAffect = 1;                     // "_CustomSunAffect"
    bool ChannelColors = false;              // "_ColorR/G/B" set: the vertex colour is a mask
    Color ColorR = Color::Black(), ColorG = Color::Black(), ColorB = Color::Black();

    static DrawParams Resolve(const Material& material, const ShaderPropertySet* block);
};

struct MeshDrawItem {
    std::string ObjectName;
    std::shared_ptr<const Mesh> MeshData;
    std::shared_ptr<const Material> MaterialData;
    Matrix4x4 World{1.0f};
    DrawParams Params;
    ShaderPropertySet Block; // the renderer's property block, as set (recorded by the null backend)
    int Layer = 0;
};

struct SpriteDrawItem {
    std::string ObjectName;
    std::shared_ptr<const Sprite> SpriteData;
    Matrix4x4 World{1.0f};
    Color Tint = Color::White();
    bool FlipX = false, FlipY = false;
    int SortingOrder = 0;
};

struct TextDrawItem {
    std::string ObjectName;
    std::string Text;
    Matrix4x4 World{1.0f};
    TextLayoutResult Layout;
    std::shared_ptr<FontAtlas> Regular, Bold;
    std::vector<std::shared_ptr<Sprite>> Sprites;
    int SortingOrder = 0;
};

struct Billboard {
    Vector3 Position{0.0f};
    float Size = 1.0f;
    float Rotation = 0.0f; // degrees about the view axis
    Color Tint = Color::White();
};

struct ParticleDrawItem {
    std::string ObjectName;
    std::vector<Billboard> Particles;
    std::shared_ptr<Texture2D> Texture; // null: the soft round default
    BlendMode Blend = BlendMode::Transparent;
};

enum class LineKind { Line, Trail };

// A camera-facing strip through points (lines and trails), one colour and width per point.
struct LineDrawItem {
    std::string ObjectName;
    LineKind Kind = LineKind::Line;
    std::vector<Vector3> Points;
    std::vector<Color> Colors;
    std::vector<float> Widths;
    bool Loop = false;
    std::shared_ptr<Texture2D> Texture;
    BlendMode Blend = BlendMode::Transparent;
};

struct DebugLine {
    Vector3 From{0.0f}, To{0.0f};
    Color LineColor = Color::White();
};

struct RenderFrame {
    uint64_t FrameIndex = 0;
    int Width = 540, Height = 960; // target pixels
    std::vector<RenderCameraData> Cameras; // in drawing order; with none only the overlay is drawn
    RenderEnvironment Environment;
    std::vector<MeshDrawItem> Meshes;
    std::vector<SpriteDrawItem> Sprites;
    std::vector<TextDrawItem> Texts;
    std::vector<ParticleDrawItem> Particles;
    std::vector<LineDrawItem> Lines;
    std::vector<DebugLine> DebugLines;
    const DrawList2D* Overlay = nullptr; // screen space, over everything
    // (A field added here is copied by CopyKeeping too.)

    void Clear();

    // For a builder that keeps its frame from one frame to the next (the render system): Rewind
    // empties the lists like Clear, except that the items of the last frame (debug lines aside)
    // are kept to be handed out again by the Add calls, reset to their defaults but with the
    // storage of their names, texts and point lists; Trim, once the frame is built, drops those
    // this frame did not use, keeping them aside (with their storage) for a later frame that has
    // more. A steady frame then copies nothing into new storage, even when the number of items
    // goes up and down from frame to frame (effects that come and go).
    void Rewind();
    RenderCameraData& AddCamera();
    MeshDrawItem& AddMesh();
    SpriteDrawItem& AddSprite();
    TextDrawItem& AddText();
    ParticleDrawItem& AddParticles();
    LineDrawItem& AddLine();
    void Trim();
    // Becomes a copy of `from` (as assignment does) while keeping the storage of this frame's
    // items, and of the items it had more of before, for the next copy. For a backend that keeps
    // the last frame it was given.
    void CopyKeeping(const RenderFrame& from);

private:
    template <class T>
    struct Reuse {
        size_t Kept = 0; // elements left from the last frame
        size_t Next = 0; // the next of them to hand out
        std::vector<T> Spare; // items no frame used lately, with their storage; never copied

        Reuse() = default;
        Reuse(const Reuse& other) : Kept(other.Kept), Next(other.Next) {}
        Reuse& operator=(const Reuse& other) {
            Kept = other.Kept;
            Next = other.Next;
            return *this;
        }
        void Restart(size_t kept) {
            Kept = kept;
            Next = 0;
        }
        T& Add(std::vector<T>& items);
        void Trim(std::vector<T>& items);
        void Copy(std::vector<T>& items, const std::vector<T>& from);
    };
    Reuse<RenderCameraData> _cameraReuse;
    Reuse<MeshDrawItem> _meshReuse;
    Reuse<SpriteDrawItem> _spriteReuse;
    Reuse<TextDrawItem> _textReuse;
    Reuse<ParticleDrawItem> _particleReuse;
    Reuse<LineDrawItem> _lineReuse;
};

} // namespace Engine
