/*
 * Loads the authored throwing settings, gathers the template paths they name, and checks that each
 * resolves to a throwable view with a silent trail.
 */
#include "game/content/pickups/PickupsContent.h"

#include "engine/app/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/run/pickups/ThrowableView.h"
#include "game/shell/settings/gameplay/ThrowingSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every template the authored throwing settings name is a thrown pickup whose trail waits for
// its flight.
TEST(PickupsContent, TheThrowingSettingsNameThrowablesWithTrailsOff) {
    Engine::Runtime runtime;
    // Registration comes first, because the loads below find the templates by path.
    Game::Content::PickupsContent::RegisterAssets();
    Game::Settings::SettingsReport report;
    auto settings = SettingsTest::LoadOne<Game::ThrowingSettings>(SettingsTest::AuthoredSettings(), report);
    ASSERT_FALSE(report.HasErrors()) << report.ErrorText();
    std::vector<std::string> paths{settings->VexballPrefab.Name};
    for (const Game::ThrowablePrefabData& entry : settings->Prefabs()) paths.push_back(entry.Prefab.Name);
    // The vexball has its own field and the other three come from Prefabs(), so a new throwable
    // changes this count.
    ASSERT_EQ(paths.size(), 4u);
    for (const std::string& path : paths) {
        auto root = Engine::Resources::Load<Engine::GameObject>(path);
        ASSERT_NE(root, nullptr) << path;
        auto* view = root->GetComponent<Game::ThrowableView>();
        ASSERT_NE(view, nullptr) << path;
        ASSERT_NE(view->_trailRenderer.Get(), nullptr) << path;
        EXPECT_FALSE(view->_trailRenderer.Get()->Emitting) << path;
        // The trail must have a positive length ready even though it is not emitting yet.
        EXPECT_GT(view->_trailTime, 0.0f) << path;
    }
    // The registrations are static and would otherwise outlast this test.
    Engine::Resources::Reset();
}

} // namespace
