// The settings folder as a user or a hostile file could leave it: files missing, odd files in place
// of settings files, files too large or too deep. Each case stops start-up with a message naming
// the file, or (a missing file, a key written twice) says so in a warning.

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/files/ReadLimits.h"
#include "engine/scene/GameObject.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Game;
using Game::Settings::SettingsIssue;

namespace {

// Gives each test its own copy of the authored settings and built levels in a temporary folder, so
// files can be deleted or replaced without touching the source tree.
struct SettingsFilesTest : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        Content = std::filesystem::temp_directory_path() / ("critterhold-content-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since the copy below does
        // not overwrite existing files and would throw.
        std::filesystem::remove_all(Content);
        std::filesystem::create_directories(Content);
        std::filesystem::copy(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "settings", Content / "settings",
                              std::filesystem::copy_options::recursive);
        // The built levels the level lists name (not their sources).
        std::filesystem::create_directories(Content / "levels");
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "levels")) {
            // The extension check is what leaves the level sources behind; subfolders are skipped
            // as well.
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::filesystem::copy_file(entry.path(), Content / "levels" / entry.path().filename());
            }
        }
    }
    void TearDown() override { std::filesystem::remove_all(Content); }

    std::filesystem::path Hero() const { return Content / "settings" / "HeroSettings.json"; }
    void WriteHero(const std::string& text) const {
        // Removes whatever stands at the path first. Otherwise the stream would open a pipe or
        // follow a symlink instead of creating a plain file. remove_all deletes a symlink itself,
        // not its target.
        std::filesystem::remove_all(Hero());
        std::ofstream(Hero(), std::ios::binary) << text;
    }

    // The report of a load from the folder; `thrown` tells whether start-up was stopped.
    Settings::SettingsReport Load(const std::filesystem::path& root, bool& thrown) {
        // Uses a new container per call, so nothing from an earlier load can appear in the report.
        auto* container = Engine::GameObject::Create("settings")->AddComponent<SettingsContainer>();
        thrown = false;
        try {
            container->Load(Settings::FolderSettingsSource(root));
            return container->Report();
        } catch (const Settings::SettingsError& error) {
            thrown = true;
            // After a throw the report is taken from the exception, so callers inspect both
            // outcomes in the same way.
            return error.Report();
        }
    }

    // Declared before Log, so it is constructed first and destroyed last.
    Engine::Runtime Runtime;
    Engine::LogCapture Log;
    std::filesystem::path Content;
};

TEST_F(SettingsFilesTest, AMissingOrUnusableContentFolderIsOneErrorNamingIt) {
    // An ordinary file whose path is passed as the content root in the second case.
    std::ofstream(Content / "plain-file") << "x";
    struct Case {
        std::filesystem::path Root;
        std::string Message;
    };
    for (const Case& c : {Case{Content / "absent", (Content / "absent").string() + ": the content folder is missing"},
                          Case{Content / "plain-file", (Content / "plain-file").string() + ": the content folder is not a folder"}}) {
        bool thrown = false;
        auto report = Load(c.Root, thrown);
        EXPECT_TRUE(thrown);
        // Exactly one issue: an unusable root must not also produce a missing-file message for
        // each settings file. Being an ASSERT, it also guards the access to element 0 below.
        ASSERT_EQ(report.Issues().size(), 1u) << report.ErrorText();
        EXPECT_EQ(report.Issues()[0].Text(), c.Message);
    }
}

TEST_F(SettingsFilesTest, OddFilesInPlaceOfASettingsFileAreErrorsNamingIt) {
    const std::string hero = Hero().string();
    struct Case {
        const char* Name;
        std::function<void()> Make;
        std::string Message;
    };
    // Each case puts something different at the hero path. Opening the pipe for reading would
    // block with no writer, and the device would never reach an end, so both must be rejected by
    // file type before reading. The messages for the first four cases contain the full path, while
    // the nesting message leaves the naming to the issue's File.
    const Case cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(hero.c_str(), 0600), 0); },
         "cannot read \"" + hero + "\": not a regular file (a pipe)"},
        {"endless device", [&] { std::filesystem::create_symlink("/dev/zero", hero); },
         "cannot read \"" + hero + "\": not a regular file (a device)"},
        {"folder", [&] { std::filesystem::create_directory(hero); },
         "cannot read \"" + hero + "\": not a regular file (a folder)"},
        {"over the cap",
         [&] {
             { std::ofstream create(hero); }
             // One byte over the cap: 8388608 + 1 = 8388609. The inner block above closes the
             // stream first, so the file exists and is not open when it is resized.
             std::filesystem::resize_file(hero, Engine::ReadLimits::SettingsFileBytes + 1);
         },
         "\"" + hero + "\" is larger than 8388608 bytes, the cap for a settings file"},
        {"nested 100,000 deep", [&] { WriteHero("{\"RotationTime\":" + std::string(100000, '[') + std::string(100000, ']') + "}"); },
         "malformed JSON: arrays and objects are nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Needed before each case, because mkfifo, create_symlink and create_directory fail when a
        // file is already there.
        std::filesystem::remove_all(Hero());
        c.Make();
        bool thrown = false;
        auto report = Load(Content, thrown);
        EXPECT_TRUE(thrown) << c.Name;
        // Counts errors rather than issues, so a warning about another file would not break the
        // case. One bad file must give one error, with no follow-up errors from its checks.
        ASSERT_EQ(report.Errors().size(), 1u) << c.Name << ": " << report.ErrorText();
        // File holds the path relative to the content root, unlike the full path inside most of
        // the messages.
        EXPECT_EQ(report.Errors()[0].File, "settings/HeroSettings.json") << c.Name;
        EXPECT_EQ(report.Errors()[0].Message, c.Message) << c.Name;
    }
}

TEST_F(SettingsFilesTest, AMissingFileAndARepeatedKeyAreWarnings) {
    std::filesystem::remove(Content / "settings" / "TransitionSettings.json");
    // The second value, 0.3, is the one that counts. The warning checked below says so.
    WriteHero(R"({"RotationTime": 0.5, "RotationTime": 0.3})");
    bool thrown = false;
    auto report = Load(Content, thrown);
    // Stops here if the load threw, because the checks below describe a start-up that went on.
    ASSERT_FALSE(thrown) << report.ErrorText();
    EXPECT_TRUE(report.Has(SettingsIssue::Severity::Warning, "settings/TransitionSettings.json", ""));
    // The warnings must reach the log too, not just the report, so that someone starting the game
    // sees them.
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                             "settings/TransitionSettings.json: no such file; the code defaults are used"));
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                             "settings/HeroSettings.json: RotationTime: duplicate key; the last one is used"));
}

} // namespace
