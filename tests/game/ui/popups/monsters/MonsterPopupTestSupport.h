#pragma once

// The monster popups over the authored monsters: their designs, content and templates
// registered as the game does, a monsters service over a fresh table, a loader that loads what
// it is given, and a popups manager that records requests.
#include "engine/reflect/AnyRef.h"
#include "framework/popups/IPopupsManager.h"
#include "game/content/monsters/MonsterContent.h"
#include "game/content/monsters_templates/MonsterTemplates.h"
#include "game/content/popups/MonsterPopupsContent.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/interface/MonsterUnlockPopupSettings.h"
#include "game/shell/settings/interface/MonstersPopupSettings.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace MonsterPopupTests {

// The settings objects are held by shared pointers, so a const Authored still gives access to
// objects that can be changed.
struct Authored {
    Game::Settings::MemorySettingsSource Source = SettingsTest::AuthoredSettings();
    std::shared_ptr<Game::MonstersSettings> Monsters;
    std::shared_ptr<Game::MonstersServiceSettings> Service;
    std::shared_ptr<Game::ProjectilesSettings> Projectiles;
    std::shared_ptr<Game::OrbsSettings> Orbs;
    std::shared_ptr<Game::MonsterUnlockPopupSettings> Unlock;
    std::shared_ptr<Game::MonstersPopupSettings> Collection;
    std::shared_ptr<Game::GymLevelSettings> Gym;
    std::vector<std::shared_ptr<Game::MonsterSettingsData>> Designs;
};

// A local static filled on first use and then handed to each test. A test that changes one of the
// settings objects changes it for the tests that follow in the same process.
inline const Authored& AuthoredMonsters() {
    static const Authored authored = [] {
        Authored a;
        Game::Settings::SettingsReport report;
        a.Monsters = SettingsTest::LoadOne<Game::MonstersSettings>(a.Source, report);
        a.Service = SettingsTest::LoadOne<Game::MonstersServiceSettings>(a.Source, report);
        a.Projectiles = SettingsTest::LoadOne<Game::ProjectilesSettings>(a.Source, report);
        a.Orbs = SettingsTest::LoadOne<Game::OrbsSettings>(a.Source, report);
        a.Unlock = SettingsTest::LoadOne<Game::MonsterUnlockPopupSettings>(a.Source, report);
        a.Collection = SettingsTest::LoadOne<Game::MonstersPopupSettings>(a.Source, report);
        a.Gym = SettingsTest::LoadOne<Game::GymLevelSettings>(a.Source, report);
        // The designs below are gathered from this same settings object, so it is initialized
        // first.
        a.Monsters->Initialize(true, &a.Source);
        a.Designs = Game::AllMonsterDesigns(*a.Monsters, &a.Source);
        return a;
    }();
    return authored;
}

// Every level is a regular one.
class Levels : public Game::ILevelsService {
public:
    void Initialize() override {}
    Game::LevelType GetLevelType(int) const override { return Game::LevelType::Regular; }
    // Hands the level back unchanged, so an expected index is simply the level number.
    int GetLevelIndex(int level, Game::LevelType) const override { return level; }
    // Each level gets the same default data, by reference to a member, so the reference is good as
    // long as this object lives.
    const Game::LevelData& GetLevelData(int) const override { return _level; }
    bool IsFirstCycle(int, Game::LevelType) const override { return true; }
    int GetRegularLevelsCycle() const override { return 4; }

private:
    Game::LevelData _level;
};

// Loads each asset in turn, as the game's loader does behind its veil.
class Loader : public Game::IAssetsLoader {
public:
    int Loads = 0;
    // The asset is held by reference while the routine waits, so the caller must keep it alive
    // until the load has ended.
    Engine::Routine Load(Game::ILoadableAsset& asset) override {
        ++Loads;
        Engine::Routine load = asset.LoadAsync();
        co_await std::move(load);
    }
    // The list is taken by value, so it lives in the coroutine across the waits; a reference could
    // dangle once the caller has moved on. The assets load one after another, and the whole list
    // adds one to Loads: three assets, or none, count as one load.
    Engine::Routine Load(std::vector<Game::ILoadableAsset*> assets) override {
        ++Loads;
        for (Game::ILoadableAsset* asset : assets) {
            Engine::Routine load = asset->LoadAsync();
            co_await std::move(load);
        }
    }
};

// One recorded call. Data keeps its default values when the popup was asked for without unlock
// data, so a test should look at Type first.
struct Request {
    std::string Type;
    bool Additive = false;
    Game::MonsterUnlockData Data;
};

class Popups : public Corvane::Popups::IPopupsManager {
public:
    std::vector<Request> Requests;
    void Clear() override {}
    void ShowPopup(const std::string& type, Engine::AnyRef data) override { Record(type, false, data); }
    void ShowPopupAdditive(const std::string& type, Engine::AnyRef data) override { Record(type, true, data); }
    // Requests are not removed here, not even by Clear, so this stays false after the first
    // request unless a test empties the list.
    bool IsEmpty() const override { return Requests.empty(); }

private:
    void Record(const std::string& type, bool additive, Engine::AnyRef& data) {
        Request request{type, additive, {}};
        // The lookup gives null for another type of payload. A match is copied, so the record does
        // not depend on how long the payload lives.
        if (auto* unlock = data.Get<Game::MonsterUnlockData>()) request.Data = *unlock;
        Requests.push_back(request);
    }
};

class MonsterPopupFixture : public PopupTests::PopupFixture {
protected:
    MonsterPopupFixture() {
        const Authored& a = AuthoredMonsters();
        Game::RegisterMonsterContent(a.Designs, *a.Service);
        Game::RegisterMonsterTemplates(a.Designs, *a.Monsters, *a.Projectiles, *a.Orbs);
        views = Game::MonsterPopupsContent::Build(canvas->GetTransform());
        // Shares the base fixture's model, so a test sees the service's changes to it there; the
        // monsters' state model is new for each test.
        service = std::make_shared<Game::MonstersService>(a.Service, model, std::make_shared<Game::MonstersStateModel>(),
                                                          std::make_shared<Levels>(), a.Gym);
    }
    // A service made afresh over what the data folder holds.
    std::shared_ptr<Game::MonstersService> Reloaded() const {
        const Authored& a = AuthoredMonsters();
        // Both models are new, so nothing passes from the fixture's service to this one in memory.
        // Progress that a test finds here has to come through the data folder, which means it must
        // have been saved before.
        auto fresh = std::make_shared<Game::MonstersService>(a.Service, std::make_shared<Game::GameModel>(),
                                                             std::make_shared<Game::MonstersStateModel>(), std::make_shared<Levels>(), a.Gym);
        return fresh;
    }

    // Hides the member of the same name in the base fixture: in these tests "views" means the
    // monster popups, and the level popups need PopupFixture::views.
    Game::MonsterPopupsContent::Views views;
    std::shared_ptr<Game::MonstersService> service;
    std::shared_ptr<Game::PlayerStateData> player = std::make_shared<Game::PlayerStateData>();
    std::shared_ptr<Loader> loader = std::make_shared<Loader>();
    // Declared as the recording type and not as the interface, so a test can read Requests
    // directly.
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
};

} // namespace MonsterPopupTests
