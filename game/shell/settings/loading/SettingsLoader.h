#pragma once

#include "engine/reflect/AnyRef.h"
#include "engine/reflect/TypeOf.h"
#include "game/shell/settings/loading/SettingsLibrary.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::Settings {

// What one load shares: the files, the named assets read so far, the findings.
struct SettingsLoadContext {
    const ISettingsSource& Source;
    SettingsReport& Report;
    SettingsLibrary& Library;
};

// The settings objects a game binds, in binding order: each one read from
// settings/<TypeName>.json of the content folder.
class SettingsCatalogue {
public:
    using LoadFunction = std::function<Engine::AnyRef(SettingsLoadContext&)>;
    struct Entry {
        std::string Name;          // the class name, also the file name without ".json"
        const Engine::Type* Type;  // the class the object is bound under
        LoadFunction Load;
    };

    template <class T>
    SettingsCatalogue& Add();

    const std::vector<Entry>& Entries() const { return _entries; }
    const Entry* Find(const std::string& name) const;

private:
    std::vector<Entry> _entries;
};

class SettingsLoader {
public:
    static constexpr const char* SettingsFolder = "settings";

    // One object per catalogue entry, in order. A missing file gives the code defaults (with a
    // warning naming it); the defaults and what was read are checked the same way. Top-level
    // files that name no entry are warnings (a misspelt file name must not pass silently). A
    // source that cannot be read at all (no content folder) is one error and no objects.
    // Nothing is thrown: every problem is in the report.
    static std::vector<Engine::AnyRef> Load(const SettingsCatalogue& catalogue, const ISettingsSource& source,
                                            SettingsReport& report);

    // One settings object of class T from "<name>.json".
    template <class T>
    static std::shared_ptr<T> LoadOne(SettingsLoadContext& context, const std::string& name) {
        auto value = std::make_shared<T>();
        const std::string file = std::string(SettingsFolder) + "/" + name + ".json";
        SettingsReader reader(&context.Library, context.Report, file);
        std::optional<std::string> text;
        try {
            text = context.Source.ReadFile(file);
        } catch (const std::exception& e) {
            reader.Error("", e.what());
            return value;
        }
        if (!text) {
            reader.Warning("", "no such file; the code defaults are used");
            reader.Check(*value);
            return value;
        }
        if (auto json = context.Library.Parse(file, *text)) reader.Read(*json, *value);
        return value;
    }
};

template <class T>
SettingsCatalogue& SettingsCatalogue::Add() {
    const Engine::Type& type = Engine::TypeOf<T>();
    _entries.push_back(Entry{type.Name(), &type, [name = type.Name()](SettingsLoadContext& context) {
                                 return Engine::AnyRef(SettingsLoader::LoadOne<T>(context, name));
                             }});
    return *this;
}

} // namespace Game::Settings
