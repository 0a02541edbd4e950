/*
 * Loads the authored monster designs and service settings once and shares them between tests. The
 * settings are loaded first, then initialised, and only then are the designs looked up. Callers
 * receive a const reference to a single object that lives until the program ends.
 */
#pragma once

#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace MonsterTest {

// The authored monster designs, the special set included, and the monster service's settings.
struct Authored {
    std::shared_ptr<Game::MonstersSettings> Monsters;
    std::shared_ptr<Game::MonstersServiceSettings> Service;
    // These pointers own nothing and rely on Monsters staying alive beside them.
    std::vector<const Game::MonsterSettingsData*> Designs; // one per monster type, in type order
};

inline const Authored& AuthoredMonsters() {
    static const Authored authored = [] {
        Authored a;
        Game::Settings::SettingsReport report;
        const auto source = SettingsTest::AuthoredSettings();
        a.Monsters = SettingsTest::LoadOne<Game::MonstersSettings>(source, report);
        a.Service = SettingsTest::LoadOne<Game::MonstersServiceSettings>(source, report);
        EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
        // Must run before the lookups below. The source it is given is local to this lambda.
        a.Monsters->Initialize(true, &source);
        for (Game::MonsterType type : Game::EnumMembers<Game::MonsterType>())
            if (type != Game::MonsterType::Unknown) a.Designs.push_back(&a.Monsters->GetMonsterData(type));
        return a;
    }();
    return authored;
}

// Kept in ascending order, because growth checks compare each size with the one before.
constexpr Game::MonsterSize Sizes[] = {Game::MonsterSize::Small, Game::MonsterSize::Medium, Game::MonsterSize::Large};

} // namespace MonsterTest
