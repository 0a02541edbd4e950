/*
 * Registers the settings types that need their own translation unit, and checks that the monsters
 * named by the collection settings have a design. The check finds the service settings among the
 * loaded objects, then runs one shared test over each of its monster lists.
 */
#include "game/shell/settings/CollectionSettingsCatalogue.h"

#include "game/features/skinshop/model/SkinShopSettings.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/settings/interface/MonstersAvatarsSettings.h"
#include "game/shell/settings/monsters/HeroSkinSettings.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"

namespace Game::SettingsParts {

void AddMonstersServiceSettings(Settings::SettingsCatalogue& catalogue) { catalogue.Add<MonstersServiceSettings>(); }
void AddHeroSkinSettings(Settings::SettingsCatalogue& catalogue) { catalogue.Add<HeroSkinSettings>(); }
void AddMonstersAvatarsSettings(Settings::SettingsCatalogue& catalogue) { catalogue.Add<MonstersAvatarsSettings>(); }
void AddCharactersSettings(Settings::SettingsCatalogue& catalogue) { catalogue.Add<CharactersSettings>(); }
void AddSkinShopSettings(Settings::SettingsCatalogue& catalogue) { catalogue.Add<SkinShopSettings>(); }

void CheckCollection(const std::vector<Engine::AnyRef>& objects, const std::set<MonsterType>& designed,
                     Settings::SettingsReport& report) {
    std::shared_ptr<MonstersServiceSettings> service;
    for (const auto& object : objects) {
        if (auto typed = object.As<MonstersServiceSettings>()) service = typed;
    }
    // Without the service settings there are no lists to test, so the check ends without adding an
    // error.
    if (!service) return;
    const std::string file = std::string(Settings::SettingsLoader::SettingsFolder) + "/MonstersServiceSettings.json";
    auto check = [&](const char* name, const std::vector<MonsterType>& types) {
        for (size_t i = 0; i < types.size(); ++i) {
            // Unknown is passed over rather than reported. For another type, the error carries the
            // list name and index, so a missing design at the third place of UnlockQueue is
            // reported at index 2.
            if (types[i] != MonsterType::Unknown && !designed.count(types[i])) {
                report.Error(file, Settings::SettingsReader::Index(name, i),
                             ToString(types[i]) + " has no design in MonstersSettings._data");
            }
        }
    };
    check("UnlockQueue", service->UnlockQueue);
    check("UnlockQueueLegacy", service->UnlockQueueLegacy);
    check("CompanionsQueue", service->CompanionsQueue);
    check("CreativeMonsters", service->CreativeMonsters);
    // Copied into a vector because the check takes one; the reported index is the position in what
    // GetTypes returns.
    const auto creative = service->CreativeBadTeam.GetTypes();
    check("CreativeBadTeam", std::vector<MonsterType>(creative.begin(), creative.end()));
}

} // namespace Game::SettingsParts
