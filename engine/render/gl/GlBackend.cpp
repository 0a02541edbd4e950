/*
 * Draws a RenderFrame with OpenGL into an off-screen target, which can then be read back or copied
 * to the window. The cameras are drawn in order: opaque meshes instanced in runs, then a
 * transparent pass sorted back to front, then debug lines; the 2D overlay comes last. Meshes and
 * textures are uploaded on first use, cached, and dropped some frames after their owners are gone.
 * GL state carries over between steps, so their order matters, and the GL context has to be
 * current for the calls made here, the destructor's included.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

constexpr int InstanceFloats = 48; // 12 vec4
constexpr int DynamicFloats = 9;   // position 3, uv 2, colour 4
constexpr GLuint FirstInstanceAttribute = 4;
// Locations 4 to 14, after the mesh's own 0 to 3: eleven vec4 read from an instance. The twelfth
// vec4 of the 48 floats is zero padding that no attribute reads.
constexpr GLuint InstanceAttributes = 11;

GLuint Compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("GlBackend: shader does not compile: ") + log);
    }
    return shader;
}

// A linked program with its uniform locations cached by name. Uniform values go to the program in
// use, so call Use before setting one.
struct Program {
    GLuint Id = 0;
    std::unordered_map<std::string, GLint> Uniforms;

    void Build(const std::string& vertex, const std::string& fragment) {
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
        Id = glCreateProgram();
        glAttachShader(Id, vs);
        glAttachShader(Id, fs);
        glLinkProgram(Id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(Id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(Id, sizeof(log) - 1, nullptr, log);
            throw std::runtime_error(std::string("GlBackend: program does not link: ") + log);
        }
    }
    // A name that is no active uniform gives -1, which is cached as well; glUniform calls ignore
    // that location silently.
    GLint U(const char* name) {
        auto it = Uniforms.find(name);
        if (it != Uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(Id, name);
        Uniforms.emplace(name, loc);
        return loc;
    }
    void Use() const { glUseProgram(Id); }
};

// The GPU copy of one mesh. Owner is weak, so the cache does not keep a mesh alive, and the
// version and counts record what was last seen so that MeshFor can spot a change. Valid is false
// for a mesh that must not be drawn.
struct GpuMesh {
    std::weak_ptr<const Mesh> Owner;
    uint64_t Version = 0;
    size_t VertexCount = 0, IndexCount = 0;
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    bool Valid = false;
};

// The GPU copy of one texture. Texture versions start at 1, so the 0 in a new entry matches none
// and forces the first upload.
struct GpuTexture {
    std::weak_ptr<Texture2D> Owner;
    uint64_t Version = 0;
    GLuint Id = 0;
    int Width = 0, Height = 0;
};

// Compares control blocks, which works even when the old owner has expired. An address alone is
// not enough: a new mesh can be allocated where a freed one stood and have the same version and
// counts.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// A point p is on the inner side when dot(Normal, p) + D is at least 0.
struct Plane {
    Vector3 Normal;
    float D;
};

// A clip-space point is inside when -w <= x <= w, and likewise for y and z, so the planes are the
// w row plus or minus another row. Dividing by the normal's length makes the plane tests distances
// in world units, comparable with a sphere's radius.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
    // Rows of the view-projection matrix (GLM is column-major: m[col][row]).
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    std::array<Vector4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out{};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(Vector3(p[i]));
        out[i] = {Vector3(p[i]) / len, p[i].w / len};
    }
    return out;
}

void PutColor(float* f, const Color& c) {
    f[0] = c.r;
    f[1] = c.g;
    f[2] = c.b;
    f[3] = c.a;
}

} // namespace

// GL objects, caches and scratch buffers that outlive a frame. Meshes are keyed by address, which
// can be reused, so MeshFor also checks the owner; textures are keyed by an id that is not reused.
// The float vectors keep their capacity between frames, which avoids repeated growth.
struct GlBackend::Impl {
    Program MeshProgram, DynamicProgram, OverlayProgram, SkyProgram;
    std::unordered_map<const Mesh*, GpuMesh> Meshes;
    std::unordered_map<uint64_t, GpuTexture> Textures;
    GLuint InstanceVbo = 0, DynamicVao = 0, DynamicVbo = 0, OverlayVao = 0, OverlayVbo = 0, OverlayIbo = 0, SkyVao = 0;
    GLuint Fbo = 0, ColorRb = 0, DepthRb = 0;
    int Width = 0, Height = 0;
    bool HasFrame = false;
    uint64_t Frames = 0;
    std::shared_ptr<Texture2D> ParticleTexture;
    std::vector<float> InstanceData;
    std::vector<float> DynamicData;
    // Points at the backend's stats and is set by Render before anything is drawn or uploaded;
    // MeshFor and TextureFor write through it without a check.
    Stats* Counters = nullptr;

    // Per camera.
    Matrix4x4 ViewProjection{1.0f};
    Vector3 CameraPosition{0.0f}, CameraRight{1, 0, 0}, CameraUp{0, 1, 0};

    void EnsureTarget(int w, int h);
    GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    GLuint TextureFor(const std::shared_ptr<Texture2D>& texture);
    void Sweep();
    void SetFog(Program& p, const RenderEnvironment& env, bool enabled);
    void DrawCamera(const RenderFrame& frame, const RenderCameraData& camera, bool first);
    void DrawOverlay(const DrawList2D& list, int w, int h);
};

GlBackend::GlBackend() : _impl(std::make_unique<Impl>()) {
    int version = epoxy_gl_version();
    if (version < 33) throw std::runtime_error("GlBackend: OpenGL 3.3 core is needed, the context has " + std::to_string(version));
    auto& d = *_impl;
    const std::string header = "#version 330 core\n";
    d.MeshProgram.Build(GlShaders::MeshVertex, header + GlShaders::FogFunction + GlShaders::MeshFragment);
    d.DynamicProgram.Build(GlShaders::DynamicVertex, header + GlShaders::FogFunction + GlShaders::DynamicFragment);
    d.OverlayProgram.Build(GlShaders::OverlayVertex, GlShaders::OverlayFragment);
    d.SkyProgram.Build(GlShaders::SkyVertex, GlShaders::SkyFragment);

    glGenBuffers(1, &d.InstanceVbo);

    glGenVertexArrays(1, &d.DynamicVao);
    glGenBuffers(1, &d.DynamicVbo);
    // The vertex array records the buffer bound to GL_ARRAY_BUFFER at each pointer call. A vertex
    // is 36 bytes: position at 0, uv at 12, colour at 20, in the order PushVertex writes.
    glBindVertexArray(d.DynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.DynamicVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, DynamicFloats * 4, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, DynamicFloats * 4, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, DynamicFloats * 4, reinterpret_cast<void*>(20));

    glGenVertexArrays(1, &d.OverlayVao);
    glGenBuffers(1, &d.OverlayVbo);
    glGenBuffers(1, &d.OverlayIbo);
    glBindVertexArray(d.OverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.OverlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.OverlayIbo);
    static_assert(sizeof(Vertex2D) == 8 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(16));

    // Has no attributes, but the core profile refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &d.SkyVao);
    glBindVertexArray(0);

    // The default particle: a soft round dot.
    constexpr int size = 64;
    d.ParticleTexture = std::make_shared<Texture2D>(size, size, Color(1, 1, 1, 0));
    d.ParticleTexture->Name = "Default-Particle";
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, so column 0 lies at about -0.98 and the dot is
            // symmetric.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // A smooth falloff with zero slope at the centre and the rim: halfway out, a is 0.5
            // and so is the alpha. The colour stays white where alpha is 0, so filtering brings in
            // no dark fringe.
            d.ParticleTexture->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    }
    glFrontFace(GL_CW); // the engine's front faces are wound clockwise
}

GlBackend::~GlBackend() {
    auto& d = *_impl;
    for (auto& [_, m] : d.Meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteBuffers(1, &m.Ibo);
    }
    for (auto& [_, t] : d.Textures) glDeleteTextures(1, &t.Id);
    GLuint buffers[] = {d.InstanceVbo, d.DynamicVbo, d.OverlayVbo, d.OverlayIbo};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {d.DynamicVao, d.OverlayVao, d.SkyVao};
    glDeleteVertexArrays(3, arrays);
    for (auto* p : {&d.MeshProgram, &d.DynamicProgram, &d.OverlayProgram, &d.SkyProgram}) glDeleteProgram(p->Id);
    if (d.Fbo) glDeleteFramebuffers(1, &d.Fbo);
    GLuint rbs[] = {d.ColorRb, d.DepthRb};
    glDeleteRenderbuffers(2, rbs);
}

std::string GlBackend::RendererName() const {
    auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

// Creates the framebuffer objects once and then just reallocates their storage when the size
// changes. Sizes below 1 are raised to 1, because an attachment of size 0 would leave the
// framebuffer incomplete.
void GlBackend::Impl::EnsureTarget(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (Fbo && w == Width && h == Height) return;
    if (!Fbo) {
        glGenFramebuffers(1, &Fbo);
        glGenRenderbuffers(1, &ColorRb);
        glGenRenderbuffers(1, &DepthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, ColorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, DepthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ColorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, DepthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GlBackend: the off-screen target is incomplete");
    Width = w;
    Height = h;
    // The new storage has no defined contents, so ReadPixels and Present do nothing until Render
    // has finished a frame.
    HasFrame = false;
}

// Returns the cached GPU mesh, uploading it first if it is new or changed, or null if it cannot be
// drawn. The pointer stays good until Sweep erases the entry, since unordered_map does not move
// its elements when it grows.
GpuMesh* GlBackend::Impl::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto& entry = Meshes[mesh.get()];
    bool fresh = entry.Vao == 0;
    if (fresh) {
        glGenVertexArrays(1, &entry.Vao);
        glGenBuffers(1, &entry.Vbo);
        glGenBuffers(1, &entry.Ibo);
        glBindVertexArray(entry.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Ibo);
        const GLsizei stride = 12 * 4;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
        // A divisor of 1 advances these once per instance instead of once per vertex. Their
        // pointers are set per draw in drawMeshRun, because the offset depends on the run's first
        // slot.
        for (GLuint a = 0; a < InstanceAttributes; ++a) {
            glEnableVertexAttribArray(FirstInstanceAttribute + a);
            glVertexAttribDivisor(FirstInstanceAttribute + a, 1);
        }
    }
    // Comparing the counts catches vertices or indices added without a version change; an edit
    // that keeps both counts needs a new version to be noticed.
    bool stale = fresh || !SameOwner(entry.Owner, mesh) || entry.Version != mesh->Version() ||
                 entry.VertexCount != mesh->Vertices.size() || entry.IndexCount != mesh->Indices.size();
    // A mesh already found undrawable returns here, so its warning is logged once per change and
    // not once per frame.
    if (!stale) return entry.Valid ? &entry : nullptr;

    const Mesh& m = *mesh;
    entry.Owner = mesh;
    entry.Version = m.Version();
    entry.VertexCount = m.Vertices.size();
    entry.IndexCount = m.Indices.size();
    // A mesh whose indices point past its vertices is not drawn (the GPU would read past the buffer).
    entry.Valid = !m.Indices.empty() &&
                  std::all_of(m.Indices.begin(), m.Indices.end(), [&](uint32_t i) { return i < m.Vertices.size(); });
    if (!entry.Valid) {
        if (!m.Indices.empty())
            Log::Warning("GlBackend: mesh '" + m.Name + "' has indices beyond its vertices; it is not drawn");
        return nullptr;
    }
    std::vector<float> v(m.Vertices.size() * 12);
    // Interleaves 12 floats per vertex: position, normal, uv, colour. Arrays shorter than the
    // vertices are filled up with an upward normal, uv 0 and white.
    for (size_t i = 0; i < m.Vertices.size(); ++i) {
        float* f = &v[i * 12];
        Vector3 n = i < m.Normals.size() ? m.Normals[i] : Vectors::Up;
        Vector2 uv = i < m.Uvs.size() ? m.Uvs[i] : Vector2(0.0f);
        Color c = i < m.Colors.size() ? m.Colors[i] : Color::White();
        f[0] = m.Vertices[i].x, f[1] = m.Vertices[i].y, f[2] = m.Vertices[i].z;
        f[3] = n.x, f[4] = n.y, f[5] = n.z;
        f[6] = uv.x, f[7] = uv.y;
        PutColor(f + 8, c);
    }
    // Bound before the index buffer, which would otherwise replace the one in whatever vertex
    // array was bound last.
    glBindVertexArray(entry.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Indices.size() * 4), m.Indices.data(), GL_STATIC_DRAW);
    ++Counters->UploadedMeshes;
    return &entry;
}

// Leaves the texture bound to the active unit, which callers rely on, and uses the white texture
// for null.
GLuint GlBackend::Impl::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    const auto& t = texture ? texture : Texture2D::WhiteTexture();
    auto& entry = Textures[t->Id()];
    if (entry.Id == 0) glGenTextures(1, &entry.Id);
    glBindTexture(GL_TEXTURE_2D, entry.Id);
    // Filter and wrap are applied just on upload, so changing them on a cached texture takes an
    // Apply to show.
    if (entry.Version == t->Version() && entry.Width == t->Width() && entry.Height == t->Height()) return entry.Id;
    entry.Owner = t;
    entry.Version = t->Version();
    entry.Width = t->Width();
    entry.Height = t->Height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
    GLint filter = t->Filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = t->Wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++Counters->UploadedTextures;
    return entry.Id;
}

// Frees GPU copies whose mesh or texture is gone. Owners do not report their end to the caches, so
// expired weak pointers are looked for here; erase returns the next iterator, which keeps the walk
// valid.
void GlBackend::Impl::Sweep() {
    for (auto it = Meshes.begin(); it != Meshes.end();) {
        if (it->second.Owner.expired()) {
            glDeleteVertexArrays(1, &it->second.Vao);
            glDeleteBuffers(1, &it->second.Vbo);
            glDeleteBuffers(1, &it->second.Ibo);
            it = Meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = Textures.begin(); it != Textures.end();) {
        if (it->second.Owner.expired()) {
            glDeleteTextures(1, &it->second.Id);
            it = Textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes to the program in use, so p must be current. Mode 0 is no fog, which either the caller or
// the environment can force; 1 is linear, 2 exponential, 3 any other FogMode.
void GlBackend::Impl::SetFog(Program& p, const RenderEnvironment& env, bool enabled) {
    int mode = !enabled || !env.FogEnabled ? 0 : env.Fog == FogMode::Linear ? 1 : env.Fog == FogMode::Exponential ? 2 : 3;
    glUniform1i(p.U("uFogMode"), mode);
    glUniform3f(p.U("uFogParams"), env.FogStart, env.FogEnd, env.FogDensity);
    glUniform3f(p.U("uFogColor"), env.FogColor.r, env.FogColor.g, env.FogColor.b);
}

namespace {

// A piece of the transparent pass, drawn back to front.
struct Sortable {
    // Measured from the camera to one representative point of the item, so large or crossing items
    // are ordered as wholes.
    float Distance;
    int Kind; // 0 mesh, 1 sprite, 2 text, 3 particles, 4 line
    size_t Index;
    int Order; // sorting order of sprites and text: higher drawn later at equal distance
};

void PushVertex(std::vector<float>& out, const Vector3& p, float u, float v, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Emits two triangles, corners 0 1 2 and 0 2 3. V1 goes with the lower corners because v runs down
// the image while y runs up.
void PushQuad(std::vector<float>& out, const Vector3 corners[4], const UvRect& uv, const Color& c) {
    // corners: lower-left, upper-left, upper-right, lower-right; uvs have v from the top.
    PushVertex(out, corners[0], uv.U0, uv.V1, c);
    PushVertex(out, corners[1], uv.U0, uv.V0, c);
    PushVertex(out, corners[2], uv.U1, uv.V0, c);
    PushVertex(out, corners[0], uv.U0, uv.V1, c);
    PushVertex(out, corners[2], uv.U1, uv.V0, c);
    PushVertex(out, corners[3], uv.U1, uv.V1, c);
}

// Drops w without dividing, which is right for affine world matrices, where w stays 1, but not for
// projections.
Vector3 Transform(const Matrix4x4& m, float x, float y, float z = 0.0f) { return Vector3(m * Vector4(x, y, z, 1.0f)); }

} // namespace

// Draws one camera into the bound target. Opaque meshes go first and write depth; blended items
// follow, tested against that depth without writing their own. The first camera clears the colour,
// and later ones clear depth alone so that they draw over the picture so far.
void GlBackend::Impl::DrawCamera(const RenderFrame& frame, const RenderCameraData& camera, bool first) {
    const auto& env = frame.Environment;
    ViewProjection = camera.Projection * camera.View;
    CameraPosition = camera.Position;
    // The rows of the view matrix's rotation are the camera's axes in world space, since a
    // rotation's inverse is its transpose. Particles and lines are turned towards the camera with
    // them.
    CameraRight = Vector3(camera.View[0][0], camera.View[1][0], camera.View[2][0]);
    CameraUp = Vector3(camera.View[0][1], camera.View[1][1], camera.View[2][1]);

    // glClear obeys the depth mask, so writing must be on for the depth clear to work.
    glDepthMask(GL_TRUE);
    if (first) {
        glClearColor(camera.Background.r, camera.Background.g, camera.Background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (camera.ClearToSky && env.SkyGradient) {
            // With the depth test off nothing is written to depth either, so the sky stays behind
            // whatever is drawn next.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            SkyProgram.Use();
            Matrix4x4 inverse = glm::inverse(ViewProjection);
            glUniformMatrix4fv(SkyProgram.U("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
            glUniform3fv(SkyProgram.U("uCameraPosition"), 1, &CameraPosition[0]);
            glUniform3f(SkyProgram.U("uTop"), env.SkyTop.r, env.SkyTop.g, env.SkyTop.b);
            glUniform3f(SkyProgram.U("uHorizon"), env.SkyHorizon.r, env.SkyHorizon.g, env.SkyHorizon.b);
            glUniform3f(SkyProgram.U("uBottom"), env.SkyBottom.r, env.SkyBottom.g, env.SkyBottom.b);
            glBindVertexArray(SkyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++Counters->DrawCalls;
        }
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    auto planes = FrustumPlanes(ViewProjection);
    // Tests a bounding sphere around the mesh's box. The longest axis scale is used, so uneven
    // scaling does not make the sphere too small: extents (3, 4, 0) at scale 2 give radius 10,
    // plus a small margin. A mesh is dropped once it lies wholly behind one plane; some near the
    // frustum's corners are kept though off screen.
    auto visible = [&](const MeshDrawItem& item) {
        const Bounds& b = item.MeshData->Bounds;
        Vector3 centre = Transform(item.World, b.Center.x, b.Center.y, b.Center.z);
        float scale = std::max({glm::length(Vector3(item.World[0])), glm::length(Vector3(item.World[1])),
                                glm::length(Vector3(item.World[2]))});
        float radius = glm::length(b.Extents) * scale + 1e-3f;
        for (auto& p : planes)
            if (glm::dot(p.Normal, centre) + p.D < -radius) return false;
        return true;
    };

    // Opaque meshes, grouped for instancing.
    std::vector<size_t> opaque;
    std::vector<Sortable> transparent;
    for (size_t i = 0; i < frame.Meshes.size(); ++i) {
        const auto& item = frame.Meshes[i];
        if (!item.MeshData || !item.MaterialData || item.MeshData->Indices.empty() || !visible(item)) continue;
        // An opaque material still goes to the blended pass when the item's own colour is
        // see-through.
        bool blended = item.MaterialData->IsTransparent() || item.Params.BaseColor.a < 0.999f;
        if (blended) {
            Vector3 c = Transform(item.World, 0, 0);
            transparent.push_back({glm::length(c - CameraPosition), 0, i, item.MaterialData->RenderQueue});
        } else {
            opaque.push_back(i);
        }
    }
    auto textureId = [](const MeshDrawItem& item) { return item.Params.Texture ? item.Params.Texture->Id() : 0; };
    auto shaderKey = [](const MeshDrawItem& item) {
        return static_cast<int>(item.MaterialData->Shader) * 2 + (item.MaterialData->DoubleSided ? 1 : 0);
    };
    // The render queue comes first because it fixes draw order; the other keys bring equal mesh,
    // texture and shader together, which makes for longer instanced runs.
    std::sort(opaque.begin(), opaque.end(), [&](size_t a, size_t b) {
        const auto &x = frame.Meshes[a], &y = frame.Meshes[b];
        if (x.MaterialData->RenderQueue != y.MaterialData->RenderQueue)
            return x.MaterialData->RenderQueue < y.MaterialData->RenderQueue;
        if (x.MeshData.get() != y.MeshData.get()) return x.MeshData.get() < y.MeshData.get();
        if (textureId(x) != textureId(y)) return textureId(x) < textureId(y);
        return shaderKey(x) < shaderKey(y);
    });

    // Lays out one instance as the vec4 attributes read it: the matrix in floats 0 to 15, column
    // by column, then the parameters in groups of four. The order must match the vertex shader's
    // inputs, and unused places are zeroed because the buffer is reused.
    auto fillInstance = [](float* f, const MeshDrawItem& item) {
        std::memcpy(f, &item.World[0][0], 16 * sizeof(float));
        const auto& p = item.Params;
        PutColor(f + 16, p.BaseColor);
        f[20] = p.HighlightColor.r, f[21] = p.HighlightColor.g, f[22] = p.HighlightColor.b, f[23] = p.Highlight;
        f[24] = p.Damage, f[25] = p.Saturation, f[26] = p.Brightness, f[27] = p.SunAffect;
        f[28] = p.ColorR.r, f[29] = p.ColorR.g, f[30] = p.ColorR.b, f[31] = p.ChannelColors ? 1.0f : 0.0f;
        f[32] = p.ColorG.r, f[33] = p.ColorG.g, f[34] = p.ColorG.b, f[35] = 0;
        f[36] = p.ColorB.r, f[37] = p.ColorB.g, f[38] = p.ColorB.b, f[39] = 0;
        f[40] = p.TextureScaleOffset.x, f[41] = p.TextureScaleOffset.y, f[42] = p.TextureScaleOffset.z,
        f[43] = p.TextureScaleOffset.w;
        for (int k = 44; k < 48; ++k) f[k] = 0;
    };

    // One instance buffer for the whole pass (transparent meshes take single slots after the opaque ones).
    size_t meshInstances = opaque.size();
    for (auto& s : transparent) meshInstances += s.Kind == 0 ? 1 : 0;
    InstanceData.resize(meshInstances * InstanceFloats);
    for (size_t k = 0; k < opaque.size(); ++k) fillInstance(&InstanceData[k * InstanceFloats], frame.Meshes[opaque[k]]);
    // Blended meshes are numbered on from the opaque ones: with 5 opaque and 2 blended, they get
    // slots 5 and 6. transparentSlot maps the frame index to that slot, so it can still be found
    // after the sort.
    size_t slot = opaque.size();
    std::vector<size_t> transparentSlot(frame.Meshes.size(), 0);
    for (auto& s : transparent) {
        if (s.Kind != 0) continue;
        fillInstance(&InstanceData[slot * InstanceFloats], frame.Meshes[s.Index]);
        transparentSlot[s.Index] = slot++;
    }
    glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
    // Passing null first lets the driver hand out fresh storage while earlier draws, such as the
    // previous camera's, still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(InstanceData.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
    if (!InstanceData.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(InstanceData.size() * sizeof(float)), InstanceData.data());

    MeshProgram.Use();
    glUniformMatrix4fv(MeshProgram.U("uViewProjection"), 1, GL_FALSE, &ViewProjection[0][0]);
    glUniform3fv(MeshProgram.U("uCameraPosition"), 1, &CameraPosition[0]);
    glUniform1i(MeshProgram.U("uTexture"), 0);
    Vector3 sunDir = env.HasSun ? glm::normalize(env.SunDirection) : Vector3(0, -1, 0);
    Color sun = env.HasSun ? env.SunColor * env.SunIntensity : Color::Black();
    glUniform3fv(MeshProgram.U("uSunDirection"), 1, &sunDir[0]);
    glUniform3f(MeshProgram.U("uSunColor"), sun.r, sun.g, sun.b);
    glUniform3f(MeshProgram.U("uAmbient"), env.Ambient.r, env.Ambient.g, env.Ambient.b);
    glActiveTexture(GL_TEXTURE0);

    // Draws count instances of one mesh whose data starts at firstSlot. Material and texture come
    // from item alone, so the run must agree on them. MeshProgram has to be in use, and the caller
    // sets the blend state.
    auto drawMeshRun = [&](const MeshDrawItem& item, size_t firstSlot, size_t count) {
        GpuMesh* gpu = MeshFor(item.MeshData);
        if (!gpu) return;
        const Material& material = *item.MaterialData;
        glBindVertexArray(gpu->Vao);
        // MeshFor may have left a vertex buffer bound, and the pointers below take whichever
        // buffer is bound. Offsetting them stands in for a base instance, which GL 3.3 lacks: slot
        // 2, attribute 1 starts at (96 + 4) * 4 = 400 bytes.
        glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
        for (GLuint a = 0; a < InstanceAttributes; ++a)
            glVertexAttribPointer(FirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, InstanceFloats * 4,
                                  reinterpret_cast<void*>((firstSlot * InstanceFloats + a * 4) * sizeof(float)));
        TextureFor(item.Params.Texture);
        glUniform1i(MeshProgram.U("uLit"), material.Shader == ShaderType::Lit ? 1 : 0);
        glUniform1i(MeshProgram.U("uFrontFacingFlip"), material.DoubleSided ? 1 : 0);
        SetFog(MeshProgram, env, material.Fog);
        if (material.DoubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu->IndexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++Counters->DrawCalls;
        Counters->Instances += static_cast<int>(count);
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    // Extends a run while the next item can share the draw. Slots were filled in sorted order, so
    // k is also the first slot: meshes A A B give draws (0, 2) and (2, 1). Fog is no sort key, so
    // a change of it just splits a run.
    for (size_t k = 0; k < opaque.size();) {
        const auto& first = frame.Meshes[opaque[k]];
        size_t end = k + 1;
        while (end < opaque.size()) {
            const auto& next = frame.Meshes[opaque[end]];
            if (next.MeshData.get() != first.MeshData.get() || textureId(next) != textureId(first) ||
                shaderKey(next) != shaderKey(first) || next.MaterialData->Fog != first.MaterialData->Fog ||
                next.MaterialData->RenderQueue != first.MaterialData->RenderQueue)
                break;
            ++end;
        }
        drawMeshRun(first, k, end - k);
        k = end;
    }

    // Transparent pass: meshes and everything built on the CPU, back to front.
    auto centreOf = [](const Matrix4x4& m) { return Vector3(m[3]); };
    for (size_t i = 0; i < frame.Sprites.size(); ++i)
        transparent.push_back({glm::length(centreOf(frame.Sprites[i].World) - CameraPosition), 1, i, frame.Sprites[i].SortingOrder});
    for (size_t i = 0; i < frame.Texts.size(); ++i)
        transparent.push_back({glm::length(centreOf(frame.Texts[i].World) - CameraPosition), 2, i, frame.Texts[i].SortingOrder});
    for (size_t i = 0; i < frame.Particles.size(); ++i) {
        const auto& ps = frame.Particles[i];
        if (ps.Particles.empty()) continue;
        Vector3 c(0.0f);
        for (auto& b : ps.Particles) c += b.Position;
        c /= static_cast<float>(ps.Particles.size());
        transparent.push_back({glm::length(c - CameraPosition), 3, i, 0});
    }
    for (size_t i = 0; i < frame.Lines.size(); ++i) {
        const auto& l = frame.Lines[i];
        if (l.Points.size() < 2) continue;
        Vector3 c(0.0f);
        for (auto& p : l.Points) c += p;
        c /= static_cast<float>(l.Points.size());
        transparent.push_back({glm::length(c - CameraPosition), 4, i, 0});
    }
    // Farther first, then lower order first. Stable, so full ties keep the order they were added:
    // meshes, sprites, texts, particles, lines.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Sortable& a, const Sortable& b) {
        if (a.Distance != b.Distance) return a.Distance > b.Distance;
        return a.Order < b.Order;
    });

    glEnable(GL_BLEND);
    // Blended items are still hidden by nearer opaque ones but leave no depth, so they cannot cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    DynamicData.clear();
    // The batch being gathered: vertices in DynamicData from First on that share a texture and
    // blend mode.
    struct Pending {
        std::shared_ptr<Texture2D> Texture;
        BlendMode Blend = BlendMode::Transparent;
        size_t First = 0;
        bool Active = false;
    } pending;
    // Draws and removes the pending batch, doing nothing if there is none. It switches program,
    // culling and blend function, so a mesh drawn afterwards has to set its own.
    auto flush = [&]() {
        if (!pending.Active) return;
        size_t floats = DynamicData.size() - pending.First;
        if (floats > 0) {
            DynamicProgram.Use();
            glUniformMatrix4fv(DynamicProgram.U("uViewProjection"), 1, GL_FALSE, &ViewProjection[0][0]);
            glUniform3fv(DynamicProgram.U("uCameraPosition"), 1, &CameraPosition[0]);
            glUniform1i(DynamicProgram.U("uTexture"), 0);
            SetFog(DynamicProgram, env, false);
            glDisable(GL_CULL_FACE);
            glBlendFunc(GL_SRC_ALPHA, pending.Blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            TextureFor(pending.Texture);
            glBindVertexArray(DynamicVao);
            glBindBuffer(GL_ARRAY_BUFFER, DynamicVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), &DynamicData[pending.First],
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(floats / DynamicFloats));
            ++Counters->DrawCalls;
            Counters->DynamicVertices += static_cast<int>(floats / DynamicFloats);
        }
        DynamicData.resize(pending.First);
        pending.Active = false;
    };
    // Call before pushing vertices. Items merge only while they follow each other in the sorted
    // order, so batching does not disturb back-to-front blending.
    auto begin = [&](const std::shared_ptr<Texture2D>& texture, BlendMode blend) {
        if (pending.Active && pending.Texture == texture && pending.Blend == blend) return;
        flush();
        pending = {texture, blend, DynamicData.size(), true};
    };

    for (auto& s : transparent) {
        switch (s.Kind) {
        case 0: {
            // Quads gathered so far come earlier in the order and must reach the target before
            // this mesh.
            flush();
            const auto& item = frame.Meshes[s.Index];
            MeshProgram.Use();
            glBlendFunc(GL_SRC_ALPHA, item.MaterialData->Blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            drawMeshRun(item, transparentSlot[s.Index], 1);
            break;
        }
        case 1: {
            const auto& item = frame.Sprites[s.Index];
            if (!item.SpriteData) break;
            const Sprite& sp = *item.SpriteData;
            begin(sp.Texture, BlendMode::Transparent);
            Vector2 size = sp.WorldSize();
            // The pivot is a fraction of the size and lands on the item's origin: size (2, 1) with
            // pivot (0.5, 0.5) starts at (-1, -0.5).
            float x0 = -sp.Pivot.x * size.x, y0 = -sp.Pivot.y * size.y;
            Vector3 c[4] = {Transform(item.World, x0, y0), Transform(item.World, x0, y0 + size.y),
                            Transform(item.World, x0 + size.x, y0 + size.y), Transform(item.World, x0 + size.x, y0)};
            UvRect uv = sp.Uv();
            // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps
            // its place about the pivot.
            if (item.FlipX) std::swap(uv.U0, uv.U1);
            if (item.FlipY) std::swap(uv.V0, uv.V1);
            PushQuad(DynamicData, c, uv, item.Tint);
            break;
        }
        case 2: {
            const auto& item = frame.Texts[s.Index];
            for (auto& q : item.Layout.Quads) {
                std::shared_ptr<Texture2D> texture;
                if (q.SpriteIndex >= 0) {
                    if (static_cast<size_t>(q.SpriteIndex) >= item.Sprites.size()) continue;
                    texture = item.Sprites[static_cast<size_t>(q.SpriteIndex)]->Texture;
                } else {
                    const auto& atlas = q.FromBoldAtlas && item.Bold ? item.Bold : item.Regular;
                    if (!atlas) continue;
                    texture = atlas->Texture();
                }
                begin(texture, BlendMode::Transparent);
                float bold = q.FauxBold ? (q.X1 - q.X0) * 0.06f : 0.0f;
                // Faux bold draws the glyph twice, the copy shifted by 6% of its width: a quad 0.5
                // wide is repeated 0.03 to the right.
                for (int copy = 0; copy < (q.FauxBold ? 2 : 1); ++copy) {
                    float dx = copy * bold;
                    Vector3 c[4] = {Transform(item.World, q.X0 + dx, q.Y0), Transform(item.World, q.X0 + dx, q.Y1),
                                    Transform(item.World, q.X1 + dx, q.Y1), Transform(item.World, q.X1 + dx, q.Y0)};
                    PushQuad(DynamicData, c, q.Uv, q.QuadColor);
                }
            }
            break;
        }
        case 3: {
            const auto& item = frame.Particles[s.Index];
            begin(item.Texture ? item.Texture : ParticleTexture, item.Blend);
            // Far particles of a system first, so that it blends in order within itself.
            std::vector<const Billboard*> order;
            order.reserve(item.Particles.size());
            for (auto& b : item.Particles) order.push_back(&b);
            std::sort(order.begin(), order.end(), [&](const Billboard* a, const Billboard* b) {
                return glm::dot(a->Position - CameraPosition, a->Position - CameraPosition) >
                       glm::dot(b->Position - CameraPosition, b->Position - CameraPosition);
            });
            for (const Billboard* b : order) {
                float h = b->Size * 0.5f;
                float a = glm::radians(b->Rotation), cs = std::cos(a), sn = std::sin(a);
                // Turns the camera's right and up axes by the particle's angle, so the quad faces
                // the camera: at 90 degrees r points along up and u along minus right.
                Vector3 r = (CameraRight * cs + CameraUp * sn) * h, u = (CameraUp * cs - CameraRight * sn) * h;
                Vector3 c[4] = {b->Position - r - u, b->Position - r + u, b->Position + r + u, b->Position + r - u};
                PushQuad(DynamicData, c, UvRect{}, b->Tint);
            }
            break;
        }
        case 4: {
            const auto& item = frame.Lines[s.Index];
            begin(item.Texture, item.Blend);
            size_t n = item.Points.size();
            std::vector<Vector3> left(n), right(n);
            for (size_t i = 0; i < n; ++i) {
                // An inner point uses both neighbours, which makes the ribbon bend smoothly. An
                // open end uses itself in place of the missing one; a loop wraps, so with 4
                // points, point 0 has neighbours 3 and 1.
                Vector3 prev = item.Points[i > 0 ? i - 1 : (item.Loop ? n - 1 : 0)];
                Vector3 next = item.Points[i + 1 < n ? i + 1 : (item.Loop ? 0 : n - 1)];
                Vector3 tangent = next - prev;
                if (glm::dot(tangent, tangent) < 1e-12f) tangent = CameraRight;
                Vector3 toCamera = CameraPosition - item.Points[i];
                // Perpendicular to both the line and the view direction, so the ribbon shows its
                // flat side. A line running straight at the camera gives a near-zero vector, and
                // CameraUp takes over.
                Vector3 side = glm::cross(tangent, toCamera);
                float len = glm::length(side);
                side = len > 1e-6f ? side / len : CameraUp;
                // Points past the end of Widths repeat the last width, and an empty list means
                // 0.1. Halved because it is applied to both sides.
                float w = (i < item.Widths.size() ? item.Widths[i] : (item.Widths.empty() ? 0.1f : item.Widths.back())) * 0.5f;
                left[i] = item.Points[i] - side * w;
                right[i] = item.Points[i] + side * w;
            }
            // A loop has one more segment than an open line; j wraps so that it joins the last
            // point to the first.
            size_t segments = item.Loop ? n : n - 1;
            for (size_t i = 0; i < segments; ++i) {
                size_t j = (i + 1) % n;
                auto color = [&](size_t k) { return k < item.Colors.size() ? item.Colors[k] : Color::White(); };
                // u runs from 0 to 1 by segment count, not by length: 4 segments step by 0.25
                // whatever their lengths.
                float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
                PushVertex(DynamicData, left[i], u0, 1, color(i));
                PushVertex(DynamicData, right[i], u0, 0, color(i));
                PushVertex(DynamicData, right[j], u1, 0, color(j));
                PushVertex(DynamicData, left[i], u0, 1, color(i));
                PushVertex(DynamicData, right[j], u1, 0, color(j));
                PushVertex(DynamicData, left[j], u1, 1, color(j));
            }
            break;
        }
        default: break;
        }
    }
    flush();

    // Debug lines on top of the scene's depth.
    if (!frame.DebugLines.empty()) {
        // Reuses the dynamic vertex layout, two vertices to a line. Depth testing is still on, so
        // nearer opaque surfaces hide these lines.
        DynamicData.clear();
        for (auto& l : frame.DebugLines) {
            PushVertex(DynamicData, l.From, 0, 0, l.LineColor);
            PushVertex(DynamicData, l.To, 0, 0, l.LineColor);
        }
        DynamicProgram.Use();
        glUniformMatrix4fv(DynamicProgram.U("uViewProjection"), 1, GL_FALSE, &ViewProjection[0][0]);
        glUniform3fv(DynamicProgram.U("uCameraPosition"), 1, &CameraPosition[0]);
        SetFog(DynamicProgram, env, false);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        TextureFor(nullptr);
        glBindVertexArray(DynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, DynamicVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(DynamicData.size() * sizeof(float)), DynamicData.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(DynamicData.size() / DynamicFloats));
        ++Counters->DrawCalls;
        DynamicData.clear();
    }
    glDepthMask(GL_TRUE);
}

// Draws the batches in list order with no depth test, so later ones cover earlier ones. One upload
// serves the whole list, and batches are index ranges in it.
void GlBackend::Impl::DrawOverlay(const DrawList2D& list, int w, int h) {
    if (list.Empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    OverlayProgram.Use();
    glUniform2f(OverlayProgram.U("uScreenSize"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(OverlayProgram.U("uTexture"), 0);
    glBindVertexArray(OverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, OverlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(Vertex2D)), list.Vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, OverlayIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * 4), list.Indices().data(),
                 GL_STREAM_DRAW);
    for (auto& batch : list.Batches()) {
        if (batch.IndexCount == 0) continue;
        if (batch.Clip) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor counts from the lower-left corner of the target, and the clip's Y is
            // passed on unflipped.
            glScissor(static_cast<GLint>(std::floor(batch.Clip->X)), static_cast<GLint>(std::floor(batch.Clip->Y)),
                      static_cast<GLsizei>(std::ceil(batch.Clip->Width)), static_cast<GLsizei>(std::ceil(batch.Clip->Height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBlendFunc(GL_SRC_ALPHA, batch.Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        TextureFor(batch.Texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(batch.FirstIndex) * 4));
        ++Counters->DrawCalls;
    }
    // A scissor left on would also limit the blit in Present.
    glDisable(GL_SCISSOR_TEST);
}

// The counters are reset per call and must be in place before the cameras draw. Clearing needs the
// scissor off, and without a camera the background is plain black. The overlay is drawn once, over
// the last camera.
void GlBackend::Render(const RenderFrame& frame) {
    auto& d = *_impl;
    _stats = {};
    d.Counters = &_stats;
    d.EnsureTarget(frame.Width, frame.Height);
    glBindFramebuffer(GL_FRAMEBUFFER, d.Fbo);
    glViewport(0, 0, d.Width, d.Height);
    glDisable(GL_SCISSOR_TEST);
    if (frame.Cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < frame.Cameras.size(); ++i) d.DrawCamera(frame, frame.Cameras[i], i == 0);
    if (frame.Overlay) d.DrawOverlay(*frame.Overlay, d.Width, d.Height);
    glBindVertexArray(0);
    d.HasFrame = true;
    // Looking for dead entries costs a walk over both caches, so it is done once in 120 frames.
    if (++d.Frames % 120 == 0) d.Sweep();
}

// Returns false and leaves the outputs alone until a frame has been rendered at the current target
// size. Reading into client memory makes the CPU wait for the GPU to finish that frame.
bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    auto& d = *_impl;
    if (!d.HasFrame) return false;
    width = d.Width;
    height = d.Height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.Fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run from the bottom; images from the top.
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the frame is opaque
    return true;
}

// Scales the frame to fill the window, without keeping its aspect. Nearest filtering gives an
// exact copy when the sizes match. Swapping the window's buffers is left to the caller.
void GlBackend::Present(int windowWidth, int windowHeight) {
    auto& d = *_impl;
    if (!d.HasFrame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d.Width, d.Height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      d.Width == windowWidth && d.Height == windowHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until the GL commands issued so far have been carried out.
void GlBackend::Finish() { glFinish(); }

} // namespace Engine
