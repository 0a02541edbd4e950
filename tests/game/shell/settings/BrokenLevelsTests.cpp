// A level file that cannot be read whole is reported with its name and field and left out; the
// first regular level is played in its place. Only a broken first regular level stops the game.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/shell/services/levels/DefaultLevelsService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game;

namespace {

// Each test gets its own in-memory copy of the authored settings, to which the constructor adds
// two damaged level files. They matter only once List() names them, so the source must be edited
// before Load() reads it.
class BrokenLevelsTest : public ::testing::Test {
protected:
    BrokenLevelsTest() {
        const std::string good = *source.ReadFile("levels/Level_1.json");
        // Half of the text ends in the middle of the JSON document, so it cannot be parsed at all.
        source.Set("levels/Truncated.json", good.substr(0, good.size() / 2));
        std::string unknown = good;
        // The 9 is the length of the searched text. The result is still well-formed JSON, but its
        // type name is unknown, so the error can name the field. If the text were not found,
        // replace() would throw std::out_of_range instead of leaving the level intact.
        unknown.replace(unknown.find("\"Type\": 0"), 9, "\"Type\": \"Spiral\"");
        source.Set("levels/UnknownMember.json", unknown);
    }
    // Takes the inside of a JSON array, quotes and commas included. The replaced stretch runs from
    // the key to the first closing bracket after it, so the old entries must not contain a bracket
    // themselves.
    void List(const std::string& regular) {
        std::string text = *source.ReadFile("settings/LevelsSettings.json");
        // The whole authored list, however it is laid out, gives way to the test's.
        const std::string key = "\"RegularLevels\": [";
        const size_t from = text.find(key);
        text.replace(from, text.find(']', from) + 1 - from, key + regular + "]");
        source.Set("settings/LevelsSettings.json", text);
    }
    SettingsContainer& Container() { return *Engine::GameObject::Create("settings")->AddComponent<SettingsContainer>(); }

    Engine::Runtime runtime;
    Engine::LogCapture log;
    Settings::MemorySettingsSource source = SettingsTest::AuthoredSettings();
};

TEST_F(BrokenLevelsTest, ABrokenLevelIsReportedAndTheFirstRegularLevelIsPlayedInstead) {
    // One sound level is followed by three kinds of failure: cut off, unknown value and no file.
    // The last is reported by its place in the list, index 3.
    List("\"Level_1\", \"Truncated\", \"UnknownMember\", \"Missing\"");
    SettingsContainer& container = Container();
    ASSERT_NO_THROW(container.Load(source));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "levels/Truncated.json"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "levels/UnknownMember.json: Spline.Type"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "RegularLevels[3]"));
    auto levels = container.Get<LevelsSettings>();
    // Broken levels keep their slots, so the positions of the others do not shift. The fatal check
    // also guards the indexing below.
    ASSERT_EQ(levels->RegularLevels.size(), 4u);
    EXPECT_FALSE(levels->RegularLevels[0].IsBroken);
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(levels->RegularLevels[i].IsBroken) << i;

    DefaultLevelsService service(container.Get<DefaultLevelsLoopSettings>(), levels);
    service.Initialize();
    // The loop's first four regular levels (level 2 is a boss level).
    for (int level : {0, 1, 3, 4}) {
        // Whichever entry a level number lands on, the service must hand out the data of Level_1
        // and not a broken entry.
        EXPECT_EQ(service.GetLevelData(level).Name, "Level_1") << level;
        EXPECT_FALSE(service.GetLevelData(level).IsBroken) << level;
    }
}

TEST_F(BrokenLevelsTest, ABrokenFirstRegularLevelStopsTheLoadNamingIt) {
    // The sound level in second place does not help: the replacement is the first entry, and that
    // is the broken one.
    List("\"Truncated\", \"Level_1\"");
    SettingsContainer& container = Container();
    // The message has to be examined, so the exception is caught by hand. An exception of another
    // type would pass this handler and fail the test.
    try {
        container.Load(source);
        FAIL() << "the load went on";
    } catch (const Settings::SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("levels/Truncated.json"), std::string::npos) << error.what();
    }
}

TEST_F(BrokenLevelsTest, OtherSettingsErrorsStillStopTheLoad) {
    List("\"Level_1\", \"Truncated\"");
    // The text is read after List() has changed the same file; a copy taken earlier would undo the
    // new list when written back.
    std::string text = *source.ReadFile("settings/LevelsSettings.json");
    // The broken second level alone would not stop the load, so the exception must come from this
    // number turned into a string.
    text.replace(text.find("\"RegularLoopStep\": 3"), 20, "\"RegularLoopStep\": \"x\"");
    source.Set("settings/LevelsSettings.json", text);
    EXPECT_THROW(Container().Load(source), Settings::SettingsError);
}

} // namespace
