#pragma once

#include "engine/reflect/AnyRef.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsReport.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <memory>
#include <vector>

namespace Corvane::Dependency {
class DIContainer;
}
namespace Corvane::Essence {
class ContextBase;
}

namespace Game {

// The scene component that holds the game's settings objects: it loads each one from
// content/settings (a missing file gives the code defaults, a missing field its default), checks
// them, and binds every one under its own class in a context's container. Data the game cannot
// run with stops the load with a SettingsError that names each file and field; warnings (unknown
// fields, levels not authored yet) go to the log.
class SettingsContainer : public Engine::Behaviour<SettingsContainer> {
public:
    // From the engine's content folder, with the game's catalogue.
    void Load();
    void Load(const ::Game::Settings::ISettingsSource& source);
    void Load(const ::Game::Settings::ISettingsSource& source, const ::Game::Settings::SettingsCatalogue& catalogue);

    bool IsLoaded() const { return _isLoaded; }
    // The settings objects in binding order.
    const std::vector<Engine::AnyRef>& Settings() const { return _settings; }
    // What the last load found (its warnings; errors made it throw).
    const ::Game::Settings::SettingsReport& Report() const { return _report; }

    // The loaded object of class T; null when the catalogue has none.
    template <class T>
    std::shared_ptr<T> Get() const {
        for (const auto& object : _settings) {
            if (object.GetType() == &Engine::TypeOf<T>()) return object.As<T>();
        }
        return nullptr;
    }

    // Binds every object as an instance under its own class, in order.
    void BindTo(Corvane::Dependency::DIContainer& container) const;
    // Lists every object on the context, which binds them under their classes when it initialises.
    void AddTo(Corvane::Essence::ContextBase& context) const;

private:
    std::vector<Engine::AnyRef> _settings;
    ::Game::Settings::SettingsReport _report;
    bool _isLoaded = false;
};
REFLECT_TYPE(SettingsContainer);

} // namespace Game
