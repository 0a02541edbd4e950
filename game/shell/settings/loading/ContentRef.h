#pragma once

#include "engine/resources/Resources.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class Mesh;
struct Sprite;
class Texture2D;
} // namespace Engine

namespace Game {

// A settings field that names something authored elsewhere in content/: a material, a mesh,
// a sprite, a texture, an animation clip, a sound. Authored as the content path (without the
// extension, "materials/Gates/EvoArrowUp"); empty means none. The settings hold the name only;
// whoever draws or plays it loads it, from the file or from what the content code registered
// under that path.
template <class T>
class ContentRef {
public:
    ContentRef() = default;
    explicit ContentRef(std::string path) : Path(std::move(path)) {}

    std::string Path;

    bool IsSet() const { return !Path.empty(); }
    // The asset through the engine's resources (cached there); null when unset or missing (the
    // resources log the missing path).
    std::shared_ptr<T> Load() const { return IsSet() ? Engine::Resources::Load<T>(Path) : nullptr; }

    bool operator==(const ContentRef&) const = default;
};

using MaterialRef = ContentRef<Engine::Material>;
using MeshRef = ContentRef<Engine::Mesh>;
using SpriteRef = ContentRef<Engine::Sprite>;
using TextureRef = ContentRef<Engine::Texture2D>;

// A template object (a prefab built by the content code) named by its template name
// ("Gates/MonsterGate"); the objects factory instantiates it. The settings hold the name only.
struct TemplateRef {
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : Name(std::move(name)) {}

    std::string Name;

    bool IsSet() const { return !Name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

} // namespace Game

namespace Game::Settings {

namespace ReaderDetail {
// A content path: no absolute paths, no "..", no backslashes (checked at load, so that a bad
// path is an error in the settings file rather than a refused load deep in play).
bool IsValidContentPath(const std::string& path);
void ReadContentPath(SettingsReader& reader, const Engine::Json& json, std::string& path, const std::string& field);
} // namespace ReaderDetail

template <class T>
struct SettingsTraits<ContentRef<T>> {
    static void Read(SettingsReader& reader, const Engine::Json& json, ContentRef<T>& value, const std::string& field) {
        ReaderDetail::ReadContentPath(reader, json, value.Path, field);
    }
};

template <>
struct SettingsTraits<TemplateRef> {
    static void Read(SettingsReader& reader, const Engine::Json& json, TemplateRef& value, const std::string& field) {
        ReaderDetail::ReadContentPath(reader, json, value.Name, field);
    }
};

} // namespace Game::Settings
