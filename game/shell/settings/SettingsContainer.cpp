/*
 * Loads the settings, has them checked, and hands the result to a dependency container or a
 * context. The shorter Load forms fill in the content folder and the game's catalogue. BindTo and
 * AddTo pass on what the last successful load stored, in its order.
 */
#include "game/shell/settings/SettingsContainer.h"

#include "framework/container/DIContainer.h"
#include "framework/context/ContextBase.h"
#include "game/shell/settings/BrokenLevels.h"
#include "game/shell/settings/GameSettingsCatalogue.h"

namespace Game {

void SettingsContainer::Load() { Load(Settings::FolderSettingsSource::FromContent()); }

void SettingsContainer::Load(const Settings::ISettingsSource& source) { Load(source, GameSettingsCatalogue()); }

void SettingsContainer::Load(const Settings::ISettingsSource& source, const Settings::SettingsCatalogue& catalogue) {
    Settings::SettingsReport report;
    std::vector<Engine::AnyRef> objects = Settings::SettingsLoader::Load(catalogue, source, report);
    // No objects at all when the source could not be read: there is nothing to check across.
    if (&catalogue == &GameSettingsCatalogue() && objects.size() == catalogue.Entries().size())
        CheckGameSettings(objects, report);
    // Runs after the cross checks, so an error they add against other settings keeps the load
    // failing.
    if (&catalogue == &GameSettingsCatalogue()) Settings::SetAsideBrokenLevels(objects, source, report);
    report.Log();
    // Throwing before the members are assigned leaves the settings, report and flag of an earlier
    // load untouched.
    if (report.HasErrors()) throw Settings::SettingsError(std::move(report));
    _settings = std::move(objects);
    _report = std::move(report);
    _isLoaded = true;
}

void SettingsContainer::BindTo(Corvane::Dependency::DIContainer& container) const {
    for (const auto& object : _settings) container.BindUntypedInstance(object);
}

void SettingsContainer::AddTo(Corvane::Essence::ContextBase& context) const {
    for (const auto& object : _settings) context.AddSetting(object);
}

} // namespace Game
