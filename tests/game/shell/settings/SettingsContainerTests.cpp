/*
 * Exercises loading game settings into a component and handing them out by type. Some tests load
 * the project's own content folder. The others give Load an in-memory source, which lets them
 * replace one file, add one or supply none. A successful load leaves its objects in Settings() and
 * its warnings in Report(), while a load with errors throws a SettingsError that carries the
 * report. The binding test adds a second step, in which a context publishes the loaded objects
 * through its container.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "game/shell/settings/GameSettingsCatalogue.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/settings/interface/WinPopupSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using Game::Settings::SettingsIssue;

namespace {

// Minimal context that stands in for a real composition root and installs nothing but the settings
// bindings.
class BindingContext : public Engine::Behaviour<BindingContext, Corvane::Essence::ContextBase> {
public:
    // Not owned. It must be set before the context installs its bindings, because InstallBindings
    // dereferences it without a check.
    SettingsContainer* Settings = nullptr;

protected:
    // As the composition root does: every settings object first, before the other bindings.
    void InstallBindings() override { Settings->BindTo(Container()); }
};

struct ContainerTest : ::testing::Test {
    Engine::Runtime runtime;
    Engine::LogCapture log;
};

} // namespace

TEST_F(ContainerTest, AuthoredContentLoadsWithoutErrors) {
    // Load() without arguments takes no source, so the content directory has to be chosen first.
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    auto* object = Engine::GameObject::Create("settings");
    auto* container = object->AddComponent<SettingsContainer>();
    ASSERT_NO_THROW(container->Load());
    // One object per catalogue entry, so an entry that was skipped without an error still fails
    // here.
    EXPECT_EQ(container->Settings().size(), GameSettingsCatalogue().Entries().size());
    for (const auto& issue : container->Report().Warnings()) {
        // The only warnings of the authored content: the level lists wait for the run's levels.
        EXPECT_EQ(issue.File, "settings/LevelsSettings.json") << issue.Text();
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    // Shows that the authored rules were read: 12500 divided by 1000 gives 12.5, followed by the K
    // suffix.
    EXPECT_EQ(container->Get<UpgradesSettings>()->PriceFormatter.Format(12500), "12.5K");
    EXPECT_EQ(container->Get<CitySettings>()->GridSize, 5);
    // The content directory was set through a static call, so it is reset here rather than left
    // for the next test.
    Engine::Resources::Reset();
}

TEST_F(ContainerTest, BindsEverySettingsObjectByTypeInsideAContext) {
    auto* object = Engine::GameObject::Create("context");
    auto* container = object->AddComponent<SettingsContainer>();
    container->Load(SettingsTest::AuthoredSettings());
    auto* context = object->AddComponent<BindingContext>();
    // Has to come before RunFrame, after which the context is expected to be initialized with its
    // bindings in place.
    context->Settings = container;
    runtime.RunFrame();
    ASSERT_TRUE(context->IsInitialized());
    size_t index = 0;
    for (const auto& entry : GameSettingsCatalogue().Entries()) {
        ASSERT_TRUE(context->Container().HasBinding(*entry.Type)) << entry.Name;
        // Settings() is expected in catalogue order, which is why a running index can pair each
        // entry with its object. The comparison is of identity, so a binding to an equal copy
        // would fail.
        EXPECT_EQ(context->Container().GetInstance(*entry.Type), container->Settings()[index]) << entry.Name;
        ++index;
    }
    EXPECT_EQ(context->GetInstance<WinPopupSettings>(), container->Get<WinPopupSettings>());
}

TEST_F(ContainerTest, AnErrorStopsTheLoadAndKeepsWhatWasLoaded) {
    auto* container = Engine::GameObject::Create("settings")->AddComponent<SettingsContainer>();
    auto source = SettingsTest::AuthoredSettings();
    container->Load(source);
    // Remembers the object from the good load, to be compared by identity after the failed one.
    auto before = container->Get<CitySettings>();
    // GridSize 1 is one below the minimum of 2, so the file parses but fails its check.
    source.Set("settings/CitySettings.json", R"({"GridSize": 1, "Spacing": 8})");
    try {
        container->Load(source);
        FAIL() << "expected a SettingsError";
    } catch (const Game::Settings::SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("settings/CitySettings.json: GridSize: must be at least 2"),
                  std::string::npos)
            << error.what();
    }
    // The failed load must not swap in a new object: the container still returns the one from the
    // first load.
    EXPECT_EQ(container->Get<CitySettings>(), before);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "settings/CitySettings.json: GridSize"));
}

TEST_F(ContainerTest, MissingFilesGiveDefaultsAndTheirChecks) {
    auto* container = Engine::GameObject::Create("settings")->AddComponent<SettingsContainer>();
    // A source with no files at all, so each settings object is left with its code defaults.
    Game::Settings::MemorySettingsSource empty;
    try {
        container->Load(empty);
        FAIL() << "the code defaults of some settings cannot run the game";
    } catch (const Game::Settings::SettingsError& error) {
        const auto& report = error.Report();
        // A missing file is no error in itself, but the checks still run on the defaults. These
        // three defaults fail them, while the empty level list below is just a warning.
        EXPECT_TRUE(report.Has(SettingsIssue::Severity::Error, "settings/CitySettings.json", "GridSize"));
        EXPECT_TRUE(report.Has(SettingsIssue::Severity::Error, "settings/WinPopupSettings.json", "GaugeWedges"));
        EXPECT_TRUE(report.Has(SettingsIssue::Severity::Error, "settings/UpgradesSettings.json", "MultiplierStep"));
        EXPECT_TRUE(report.Has(SettingsIssue::Severity::Warning, "settings/LevelsSettings.json", "RegularLevels"));
    }
}

TEST_F(ContainerTest, AMisspeltFileNameIsAWarning) {
    auto* container = Engine::GameObject::Create("settings")->AddComponent<SettingsContainer>();
    auto source = SettingsTest::AuthoredSettings();
    // No settings object reads this name, and the correctly spelt hero file is still present, so
    // the load succeeds and the stray file is reported with an empty field.
    source.Set("settings/HeroSetings.json", "{}");
    container->Load(source);
    EXPECT_TRUE(container->Report().Has(SettingsIssue::Severity::Warning, "settings/HeroSetings.json", ""));
}
