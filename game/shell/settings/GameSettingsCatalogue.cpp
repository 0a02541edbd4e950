/*
 * Builds the one catalogue of the game's settings types and checks rules that span several loaded
 * settings objects. The catalogue is made on first use and then shared, so its address can serve
 * as its identity. The cross checks look objects up by type and skip a rule when an object it
 * needs is absent. They gather the set of monster types that have a design, test the collection,
 * the boss and the gym teams against it, and then test each design against the projectiles and
 * orbs. Findings go into the report, and the checks themselves do not stop the load.
 */
#include "game/shell/settings/GameSettingsCatalogue.h"

#include <algorithm>

#include "game/shell/settings/CollectionSettingsCatalogue.h"

#include "game/monetization/offers/monsters/MonstersOfferSettings.h"
#include "game/monetization/offers/onetime/OneTimeOfferSettings.h"

#include "game/shell/settings/features/BonusPopupSettings.h"
#include "game/shell/settings/features/ChestRoomSettings.h"
#include "game/shell/settings/features/RateUsSettings.h"
#include "game/shell/settings/features/TournamentSettings.h"
#include "game/shell/settings/features/WordsSettings.h"
#include "game/shell/settings/gameplay/ArenaSettings.h"
#include "game/shell/settings/gameplay/AttackEffectSettings.h"
#include "game/shell/settings/gameplay/BattleSettings.h"
#include "game/shell/settings/gameplay/BigBossSettings.h"
#include "game/shell/settings/gameplay/BossSettings.h"
#include "game/shell/settings/gameplay/CameraSettings.h"
#include "game/shell/settings/gameplay/ChargeableGatesSettings.h"
#include "game/shell/settings/gameplay/ChestGatesSettings.h"
#include "game/shell/settings/gameplay/ChestSettings.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/settings/gameplay/CollectablesSettings.h"
#include "game/shell/settings/gameplay/ConfettiSettings.h"
#include "game/shell/settings/gameplay/EarthquakeSettings.h"
#include "game/shell/settings/gameplay/EnvironmentSettings.h"
#include "game/shell/settings/gameplay/EvoGatesSettings.h"
#include "game/shell/settings/gameplay/FinishTrackSettings.h"
#include "game/shell/settings/gameplay/GameLoopSettings.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/settings/gameplay/MonsterGatesSettings.h"
#include "game/shell/settings/gameplay/MonsterGrowthSettings.h"
#include "game/shell/settings/gameplay/ObstaclesSettings.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"
#include "game/shell/settings/gameplay/SlowMoSettings.h"
#include "game/shell/settings/gameplay/SunSettings.h"
#include "game/shell/settings/gameplay/ThrowingSettings.h"
#include "game/shell/settings/gameplay/TutorialSettings.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/settings/gameplay/WallsSettings.h"
#include "game/shell/settings/interface/CountersSettings.h"
#include "game/shell/settings/interface/FailPopupSettings.h"
#include "game/shell/settings/interface/FocusedTutorialSettings.h"
#include "game/shell/settings/interface/GemsCounterSettings.h"
#include "game/shell/settings/interface/HealthBarsSettings.h"
#include "game/shell/settings/interface/LevelsProgressSettings.h"
#include "game/shell/settings/interface/LimitedOfferSettings.h"
#include "game/shell/settings/interface/MonsterPreviewSettings.h"
#include "game/shell/settings/interface/MonsterUnlockPopupSettings.h"
#include "game/shell/settings/interface/MonstersButtonSettings.h"
#include "game/shell/settings/interface/MonstersPopupSettings.h"
#include "game/shell/settings/interface/MultiplierCounterSettings.h"
#include "game/shell/settings/interface/NoAdsButtonSettings.h"
#include "game/monetization/store/IAPSettings.h"
#include "game/shell/settings/interface/PowerBarSettings.h"
#include "game/shell/settings/interface/RewardsAnimationSettings.h"
#include "game/shell/settings/interface/SwfExporterSettings.h"
#include "game/shell/settings/interface/TransitionSettings.h"
#include "game/shell/settings/interface/VideoRecorderSettings.h"
#include "game/shell/settings/interface/SettingsPopupSettings.h"
#include "game/shell/settings/interface/WinPopupSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "game/ui/sound/SoundSettings.h"

#include <set>

namespace Game {

namespace {

// A new settings type has to be added here to be part of the game's catalogue, at the place where
// it should be bound, since the order of the calls is the order of the entries.
Settings::SettingsCatalogue MakeCatalogue() {
    Settings::SettingsCatalogue catalogue;
    // The run.
    catalogue.Add<LevelsSettings>()
        .Add<DefaultLevelsLoopSettings>()
        .Add<AdvancedLevelsLoopSettings>()
        .Add<GameLoopSettings>()
        .Add<TutorialSettings>()
        .Add<HeroSettings>()
        .Add<CameraSettings>()
        .Add<BattleSettings>()
        .Add<ArenaSettings>()
        .Add<BossSettings>()
        .Add<AttackEffectSettings>()
        .Add<BigBossSettings>()
        .Add<MonsterGrowthSettings>()
        .Add<GymLevelSettings>()
        .Add<ChargeableGatesSettings>()
        .Add<ChestGatesSettings>()
        .Add<EvoGatesSettings>()
        .Add<MonsterGatesSettings>()
        .Add<CollectablesSettings>()
        .Add<ThrowingSettings>()
        .Add<ObstaclesSettings>()
        .Add<WallsSettings>()
        .Add<SlowMoSettings>()
        .Add<UpgradesSettings>()
        .Add<PrefabsSettings>()
        .Add<ChestSettings>()
        .Add<FinishTrackSettings>()
        .Add<CitySettings>()
        .Add<ConfettiSettings>()
        .Add<EarthquakeSettings>()
        .Add<EnvironmentSettings>()
        .Add<SunSettings>();
    // The monsters.
    catalogue.Add<MonstersSettings>();
    // The SettingsParts functions add to this same catalogue, so their types take their place in
    // the order at the point of the call, although they are registered from another translation
    // unit.
    SettingsParts::AddMonstersServiceSettings(catalogue);
    catalogue.Add<OrbsSettings>().Add<ProjectilesSettings>().Add<ShootSettings>();
    SettingsParts::AddHeroSkinSettings(catalogue);
    // The interface.
    catalogue.Add<CountersSettings>()
        .Add<GemsCounterSettings>()
        .Add<MultiplierCounterSettings>()
        .Add<PowerBarSettings>()
        .Add<RewardsAnimationSettings>()
        .Add<MonstersButtonSettings>()
        .Add<NoAdsButtonSettings>()
        .Add<IAPSettings>()
        .Add<FocusedTutorialSettings>()
        .Add<TransitionSettings>()
        .Add<HealthBarsSettings>()
        .Add<LevelsProgressSettings>()
        .Add<FailPopupSettings>()
        .Add<MonsterPreviewSettings>()
        .Add<MonstersPopupSettings>()
        .Add<MonsterUnlockPopupSettings>()
        .Add<WinPopupSettings>()
        .Add<SettingsPopupSettings>()
        .Add<LimitedOfferSettings>()
        .Add<VideoRecorderSettings>()
        .Add<SwfExporterSettings>();
    SettingsParts::AddMonstersAvatarsSettings(catalogue);
    catalogue.Add<SoundSettings>();
    // The feature modules whose switches the composition root writes.
    catalogue.Add<TournamentSettings>().Add<WordsSettings>();
    // These two are split from the chain above for the same reason as the other SettingsParts
    // calls: this file does not include their headers.
    SettingsParts::AddCharactersSettings(catalogue);
    SettingsParts::AddSkinShopSettings(catalogue);
    catalogue.Add<ChestRoomSettings>().Add<BonusPopupSettings>();
    // The rate-us module reads its level.
    catalogue.Add<RateUsSettings>();
    // The two offer modules the game leaves off read theirs when switched on.
    catalogue.Add<OneTimeOfferSettings>().Add<MonstersOfferSettings>();
    return catalogue;
}

// Returns the first object of the type, or null when there is none, so callers test the result
// before use. The returned pointer shares ownership of the object.
template <class T>
std::shared_ptr<T> Find(const std::vector<Engine::AnyRef>& objects) {
    for (const auto& object : objects) {
        if (auto typed = object.As<T>()) return typed;
    }
    return nullptr;
}

// Gives the path used in reports: the settings folder, a slash, the name and ".json". The name has
// to match the settings file, or the issue points the reader to the wrong place.
std::string FileOf(const char* name) { return std::string(Settings::SettingsLoader::SettingsFolder) + "/" + name + ".json"; }

} // namespace

const Settings::SettingsCatalogue& GameSettingsCatalogue() {
    // A local static is built once, on the first call, even when several threads arrive together.
    // Callers may compare the address of the result to tell whether they were handed the game's
    // own catalogue, so this must keep returning the same object and not a copy.
    static const Settings::SettingsCatalogue catalogue = MakeCatalogue();
    return catalogue;
}

void CheckGameSettings(const std::vector<Engine::AnyRef>& objects, Settings::SettingsReport& report) {
    auto levels = Find<LevelsSettings>(objects);
    auto advanced = Find<AdvancedLevelsLoopSettings>(objects);
    // An empty SecondCycle counts as an error only while the advanced loop is switched on; with
    // the switch off the list may stay empty.
    if (levels && advanced && levels->IsAdvancedLevelsLoop && advanced->SecondCycle.empty()) {
        report.Error(FileOf("AdvancedLevelsLoopSettings"), "SecondCycle",
                     "must hold at least one level type: LevelsSettings chooses the advanced level sequence");
    }
    // A gym team is three monsters, one per arena: the stages and the main arena.
    if (levels) {
        constexpr size_t GymTeamSize = 3;
        for (size_t i = 0; i < levels->GymLevels.size(); ++i) {
            // Inside this loop the name means the objects of one level and hides the function's
            // parameter of the same name.
            const auto& objects = levels->GymLevels[i].Objects;
            // The main arena is not among the level's objects, hence the 1 added to the count. A
            // level with one Arena object has 2 arenas and gets the warning; with two Arena
            // objects it has 3 and passes.
            const size_t arenas = 1 + static_cast<size_t>(std::count_if(objects.begin(), objects.end(), [](const ObjectLevelData& object) {
                                      return object.Type == LevelObjectType::Arena;
                                  }));
            if (arenas < GymTeamSize) {
                // Only a warning, since the level can still be played: it does not make the load
                // fail.
                report.Warning(FileOf("LevelsSettings"), Settings::SettingsReader::Index("GymLevels", i),
                               "has " + std::to_string(arenas) + " arenas for a gym team of " + std::to_string(GymTeamSize) +
                                   ": the enemies beyond them stand at the main arena");
            }
        }
    }

    // Monster designs: what the collection, the gym teams and the boss need, and the effects
    // each design names.
    auto monsters = Find<MonstersSettings>(objects);
    // Everything below compares with the designs. Without them each monster would be reported as
    // missing, so the remaining checks are skipped, while the level checks above have already run.
    if (!monsters) return;
    std::set<MonsterType> designed;
    for (const auto& data : monsters->Data()) {
        // The list may hold null entries, which are skipped here and again in the last loop. Being
        // a set, it keeps a type once even if two designs share it.
        if (data) designed.insert(data->Type);
    }
    SettingsParts::CheckCollection(objects, designed, report);
    // Required whatever the level lists hold, because the check does not look at which levels are
    // in use.
    if (!designed.count(MonsterType::BigYellow)) {
        report.Error(FileOf("MonstersSettings"), "_data", "BigYellow has no design: the boss of level 4 needs it");
    }
    if (auto gym = Find<GymLevelSettings>(objects)) {
        for (size_t i = 0; i < gym->LevelPresets.size(); ++i) {
            for (MonsterType type : gym->LevelPresets[i].MonsterTypes) {
                // Unknown is let through, as in the collection check. The error gives the index of
                // the preset and the name of the monster, but not the monster's place within the
                // team.
                if (type != MonsterType::Unknown && !designed.count(type)) {
                    report.Error(FileOf("GymLevelSettings"), Settings::SettingsReader::Index("LevelPresets", i),
                                 ToString(type) + " has no design in MonstersSettings._data");
                }
            }
        }
    }
    // Either of these may be null; the loop then leaves out that half of the test and still does
    // the other.
    auto projectiles = Find<ProjectilesSettings>(objects);
    auto orbs = Find<OrbsSettings>(objects);
    // Each design is tested by itself, so two designs that name the same missing projectile are
    // reported separately, each with its own name in the text.
    for (const auto& data : monsters->Data()) {
        if (!data) continue;
        const std::string design = ToString(data->Type);
        if (projectiles) {
            bool found = false;
            // Projectile entries can be null and are tested before their type is read. One match
            // is enough, and further entries of the same type change nothing.
            for (const auto& p : projectiles->ProjectilesData()) found = found || (p && p->Type() == data->ProjectileType);
            if (!found) {
                report.Error(FileOf("ProjectilesSettings"), "_projectilesData",
                             "no " + ToString(data->ProjectileType) + " projectile, which " + design + " shoots");
            }
        }
        if (orbs) {
            bool found = false;
            // Orbs are held by value, so unlike the projectiles they need no null test.
            for (const auto& o : orbs->Data()) found = found || o.Type() == data->OrbitType;
            if (!found) report.Error(FileOf("OrbsSettings"), "_data", "no " + ToString(data->OrbitType) + " orb, which " + design + " uses");
        }
    }
}

} // namespace Game
