#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <string>
#include <vector>

namespace Game {

struct SwfSpriteData {
    SwfSpriteData() = default;
    // The folder is the tool's choice of destination; only the name is kept.
    SwfSpriteData(std::string name, const std::string& folder) : Name(std::move(name)) { static_cast<void>(folder); }

    std::string Name;
    std::string Folder;

    ENGINE_JSON_FIELDS(SwfSpriteData, Name, Folder)
};

// The vector-animation exporter, a content tool (nothing in the game reads it).
class SwfExporterSettings {
public:
    // The full path of the input file.
    std::string InputSwfPath() const;
    // The full path of the input file with its extension changed to ".json".
    std::string OutputJsonPath() const;
    const std::string& DefaultFolder() const { return _defaultFolder; }
    const std::vector<SwfSpriteData>& Sprites() const { return _sprites; }

    ENGINE_JSON_FIELDS(SwfExporterSettings, _inputSwfPath, _defaultFolder, _sprites)

private:
    std::string _inputSwfPath;
    std::string _defaultFolder;
    std::vector<SwfSpriteData> _sprites;
};
REFLECT_TYPE(SwfExporterSettings);

} // namespace Game
