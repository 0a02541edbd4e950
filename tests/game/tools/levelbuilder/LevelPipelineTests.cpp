/*
 * Exercises the level pipeline end to end on throwaway directories: a test writes JSON sources,
 * runs the pipeline over them, then looks at the returned result and at the files on disk. The
 * good path goes further and feeds the output through the settings loader, the levels service and
 * the road service, so positions are checked by the same code that reads them in a run. The bad
 * paths check the wording and place of the refusals and that refused levels leave no new output.
 * Sources stay in the directory between runs of one test, so a later run sees the earlier ones
 * again.
 */
#include "game/tools/levelbuilder/LevelPipeline.h"

#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/shell/services/levels/DefaultLevelsService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Game;
using Game::LevelBuilder::LevelPipeline;
namespace fs = std::filesystem;

namespace {

// A road with both kinds of turn, and items on both sides at set distances, with a row.
const char* Winding = R"({
  // a comment line, as designers write them
  "Name": "Winding", "ID": 7, "MaxSquadSize": 2, "SampleRate": 24,
  "//": "keys starting with // are comments too",
  "Road": [
    {"Direction": "None", "Distance": 30},
    {"Direction": "Left", "Distance": 10},
    {"Direction": "None", "Distance": 20},
    {"Direction": "Front", "Distance": 10},
    {"Direction": "Right", "Distance": 8},
    {"Direction": "None", "Distance": 15}
  ],
  "Items": [
    {"Distance": 10, "Offset": -2, "Kind": "MonsterGate", "Color": "Red", "MonsterIndex": "Third", "MonsterSize": 1},
    {"Distance": 38, "Offset": 1.5, "Kind": "Obstacle", "Type": "Hammer", "IsInverted": true},
    {"Distance": 50, "Offset": 0, "Kind": "Gem", "Row": {"Count": 4, "Step": 3}},
    {"Distance": 75, "Offset": -3, "Height": 1.5, "Kind": "Arena"},
    {"Distance": 90, "Offset": 2.5, "Yaw": 90, "Kind": "SkinPlaceholder"}
  ]
})";

// Gives a test its own source and output directories plus a running engine. The helpers take a
// bare file name and add the directory and the .json ending themselves.
class LevelPipelineTest : public ::testing::Test {
protected:
    LevelPipelineTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps tests apart and the process id keeps parallel test processes apart,
        // so neither deletes the other's files.
        root = fs::temp_directory_path() / ("critterhold_levels_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // A directory left by a crashed process could carry the same id. Clearing it first keeps
        // old sources from adding errors to this test's counts.
        fs::remove_all(root);
        // The out directory is not made here, so the first writing run has to cope with it being
        // absent.
        fs::create_directories(root / "src");
    }
    ~LevelPipelineTest() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next Run. Calling it again with the same name replaces the source, which the
    // tests use to edit a level.
    void Source(const std::string& name, const std::string& text) { std::ofstream(root / "src" / (name + ".json")) << text; }
    LevelPipeline::Result Run(LevelPipeline::Mode mode = LevelPipeline::Mode::Write) {
        return LevelPipeline::Run(root / "src", root / "out", mode);
    }
    // A file that cannot be opened reads as an empty string, so a test that compares outputs needs
    // a successful run first, or it may compare two empty texts.
    std::string Output(const std::string& name) const {
        std::ifstream in(root / "out" / (name + ".json"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The output as the game reads it: through the settings loader and the levels service.
    LevelData LoadThroughTheLevelsService(const std::string& name) {
        Settings::MemorySettingsSource files;
        // The list holds one level, which makes it index 0 when the service is asked for it below.
        files.Set("settings/LevelsSettings.json", "{\"RegularLevels\": [\"" + name + "\"]}");
        files.Set("levels/" + name + ".json", Output(name));
        Settings::SettingsCatalogue catalogue;
        // The order of the Add calls fixes the indices used below: LevelsSettings is loaded[0] and
        // the loop settings are loaded[1]. The service takes them the other way round, so a change
        // here must be matched there.
        catalogue.Add<LevelsSettings>().Add<DefaultLevelsLoopSettings>();
        Settings::SettingsReport report;
        const auto loaded = Settings::SettingsLoader::Load(catalogue, files, report);
        // No file is supplied for the loop settings, so this also requires that their absence is
        // not reported as an error.
        EXPECT_FALSE(report.HasErrors());
        DefaultLevelsService service(loaded[1].As<DefaultLevelsLoopSettings>(), loaded[0].As<LevelsSettings>());
        service.Initialize();
        return service.GetLevelData(0);
    }

    // Declared in the fixture so that the engine is up before a test body creates game objects,
    // and stays up until the body has finished with them.
    Engine::Runtime runtime;
    fs::path root;
};

} // namespace

// Takes one valid level through the pipeline and back, comparing what the game would read with the
// figures in the source. The road is 30 + 10 + 20 + 10 + 8 + 15 = 93 long, so the last item, at
// 90, still fits.
TEST_F(LevelPipelineTest, ItemsStandOnTheRoadWhereTheSourcePutThem) {
    Source("Winding", Winding);
    const LevelPipeline::Result result = Run();
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    ASSERT_EQ(result.Written.size(), 1u);
    // No temporary file may stay beside the finished output.
    EXPECT_FALSE(fs::exists(root / "out" / "Winding.json.tmp"));

    const LevelData level = LoadThroughTheLevelsService("Winding");
    EXPECT_EQ(level.Name, "Winding");
    EXPECT_EQ(level.ID, 7);
    EXPECT_EQ(level.MaxSquadSize, 2);
    EXPECT_EQ(level.Spline.SampleRate, 24);
    ASSERT_EQ(level.Gates.size(), 1u);
    EXPECT_EQ(level.Gates[0].Color, GateColor::Red);
    // The source gives this enum by name and the monster size below as the number 1, so both
    // spellings have to come through.
    EXPECT_EQ(level.Gates[0].MonsterIndex, MonsterIndex::Third);
    EXPECT_EQ(level.Gates[0].MonsterSize, MonsterSize::Medium);
    ASSERT_EQ(level.Obstacles.size(), 1u);
    EXPECT_EQ(level.Obstacles[0].Type, ObstacleType::Hammer);
    EXPECT_TRUE(level.Obstacles[0].IsInverted);
    ASSERT_EQ(level.Objects.size(), 5u); // four gems and the arena

    // The run reads positions back through the road service: each distance and side offset
    // comes back as authored.
    Engine::GameObject* road = Engine::GameObject::Create("Road");
    // The spline is built from the loaded level data and not from the source, so an error in the
    // written road shows up as wrong distances below.
    auto* spline = road->AddComponent<Engine::SplineComponent>(level.Spline);
    RoadService service;
    service.SetSpline(*spline);
    struct Placed {
        Engine::Vector3 Position;
        float Distance, Offset, Height;
    };
    // Authored distance, side offset and height stand next to each loaded position. The order here
    // is free, since every entry is checked on its own.
    std::vector<Placed> placed{{level.Gates[0].Position, 10, -2, 0}, {level.Obstacles[0].Position, 38, 1.5f, 0},
                               {level.SkinPlaceholder.Position, 90, 2.5f, 0}};
    // The row of four with step 3 starting at 50 unrolls to 50, 53, 56 and 59. The indices rely on
    // the copies coming in rising order and ahead of the arena, as in the source.
    for (int i = 0; i < 4; ++i) placed.push_back({level.Objects[static_cast<size_t>(i)].Position, 50.0f + 3.0f * i, 0, 0});
    placed.push_back({level.Objects[4].Position, 75, -3, 1.5f});
    for (const Placed& p : placed) {
        // Projection turns a world position back into distance along the road and offset across
        // it, the inverse of what the pipeline did to place the item.
        const SplineProjectionData projection = service.GetProjectionData(p.Position);
        EXPECT_NEAR(projection.Distance, p.Distance, 0.05f) << p.Distance;
        EXPECT_NEAR(projection.Offset, p.Offset, 0.05f) << p.Distance;
        // Height is read straight from the position, without going through the projection, so it
        // gets a much tighter tolerance than the two values above.
        EXPECT_NEAR(p.Position.y, p.Height, 1e-4f) << p.Distance;
    }
    EXPECT_EQ(level.Objects[4].Type, LevelObjectType::Arena);
    // The placeholder faces along the road, turned by its yaw.
    const float roadYaw = service.GetProjectionData(level.SkinPlaceholder.Position).Rotation;
    const float yaw = Engine::Rotation::ToEuler(level.SkinPlaceholder.Rotation).y;
    // Adding 720 before fmod keeps the dividend positive, because fmod keeps the sign of its first
    // argument. A yaw of -90 on a road heading of 180 gives -270 + 720 = 450, which wraps to 90.
    EXPECT_NEAR(std::fmod(yaw - roadYaw + 720.0f, 360.0f), 90.0f, 0.5f);
}

// Puts one fault in each source and checks that the message points to it. The sources share the
// level name "L", yet the expected errors mention no duplicates, because a refused source does not
// claim its name.
TEST_F(LevelPipelineTest, BadSourcesAreRefusedNamingFileItemAndFieldAndWriteNothing) {
    struct Case {
        const char* Name;
        std::string Text;
        // Fragments that must all occur somewhere in the message; their order and the text between
        // them are left open.
        std::vector<std::string> Message;
    };
    const std::string road = R"("Road": [{"Direction": "None", "Distance": 50}])";
    // Wraps one extra top-level field around a straight road of length 50, so the fault under test
    // is the single thing wrong with the level.
    auto level = [&](const std::string& rest) { return "{\"Name\": \"L\", \"ID\": 1, " + road + ", " + rest + "}"; };
    // The limits are probed just past the edge. Distance 51 exceeds the road of 50, and a row of
    // five from 40 with step 3 reaches 40, 43, 46, 49 and 52, so its fifth copy falls off.
    // Directions are headings, not relative turns: Front at the start is already the current
    // heading, and Left after Right would reverse it.
    const std::vector<Case> cases{
        {"UnknownKind", level(R"("Items": [{"Distance": 5, "Kind": "Dragon"}])"), {"Items[0]", "Kind", "Dragon"}},
        {"UnknownMember", level(R"("Items": [{"Distance": 5, "Kind": "Gem", "Colour": 1}])"), {"Items[0] (Gem)", "Colour"}},
        {"UnknownEnumMember",
         level(R"("Items": [{"Distance": 5, "Kind": "Spikes", "Size": "Huge"}])"),
         {"Items[0] (Spikes)", "Size", "Huge"}},
        {"BeyondTheEnd", level(R"("Items": [{"Distance": 51, "Kind": "Key"}])"), {"Items[0] (Key)", "Distance", "road's end"}},
        {"RowBeyondTheEnd",
         level(R"("Items": [{"Distance": 40, "Kind": "Gem", "Row": {"Count": 5, "Step": 3}}])"),
         {"Items[0] (Gem)", "Distance", "copy 5"}},
        {"OffTheRoad", level(R"("Items": [{"Distance": 5, "Offset": -4.5, "Kind": "Key"}])"), {"Items[0] (Key)", "Offset"}},
        {"NegativeDistance", level(R"("Items": [{"Distance": -1, "Kind": "Key"}])"), {"Items[0] (Key)", "Distance", "negative"}},
        {"SquadTooLarge", R"({"Name": "L", "ID": 1, "MaxSquadSize": 4, )" + road + "}", {"MaxSquadSize", "2 or 3"}},
        {"SquadTooSmall", R"({"Name": "L", "ID": 1, "MaxSquadSize": 1, )" + road + "}", {"MaxSquadSize"}},
        {"StraightAsTurn",
         R"({"Name": "L", "ID": 1, "Road": [{"Direction": "Front", "Distance": 10}]})",
         {"Road[0]", "Direction", "use None for a straight"}},
        {"UTurn",
         R"({"Name": "L", "ID": 1, "Road": [{"Direction": "Right", "Distance": 10}, {"Direction": "Left", "Distance": 10}]})",
         {"Road[1]", "Direction", "turns back"}},
        {"MissingGateColour",
         level(R"("Items": [{"Distance": 5, "Kind": "MonsterGate", "MonsterIndex": 0, "MonsterSize": 0}])"),
         {"Items[0] (MonsterGate)", "Color", "missing"}},
        {"TwoSkinPlaceholders",
         level(R"("Items": [{"Distance": 5, "Kind": "SkinPlaceholder"}, {"Distance": 6, "Kind": "SkinPlaceholder"}])"),
         {"Items[1]", "one SkinPlaceholder"}},
        {"UnknownTopField", level(R"("Music": "loud")"), {"Music", "unknown field"}},
        {"NotJson", "{\"Name\": ", {"not JSON"}},
    };
    // All the sources are in place before the single run, so one bad file must not stop the others
    // from being examined.
    for (const Case& c : cases) Source(c.Name, c.Text);
    const LevelPipeline::Result result = Run();
    EXPECT_TRUE(result.Written.empty());
    // Exactly one error per source: a fault must not set off follow-up errors.
    ASSERT_EQ(result.Errors.size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = std::string(c.Name) + ".json";
        const std::string* message = nullptr;
        // rfind with position 0 matches at the start of the text alone, so this is a prefix test.
        // Looking messages up by file name avoids relying on their order.
        for (const std::string& error : result.Errors)
            if (error.rfind(file + ":", 0) == 0) message = &error;
        // The assertion has to end the test here, since the next line dereferences the pointer.
        ASSERT_NE(message, nullptr);
        for (const std::string& part : c.Message) EXPECT_NE(message->find(part), std::string::npos) << *message;
        EXPECT_FALSE(fs::exists(root / "out" / file));
    }
}

// A designer's source over many lines: the refusal names the line of the item or segment at
// fault (or of its field), and nothing is written for that level.
TEST_F(LevelPipelineTest, RefusalsNameTheLineOfTheItemOrSegmentAtFault) {
    struct Case {
        const char* Name;
        std::string Road;  // segments after the first straight
        std::string Items; // one item per line, after a first good one
        // Text that must follow the file name directly, starting with the line number.
        std::string Expected;
    };
    const std::vector<Case> cases{
        {"UnknownKind", "", R"({"Distance": 5, "Kind": "Dragon"})", ":9: Items[1]: Kind: \"Dragon\" is no kind"},
        {"BeyondTheRoad", "", R"({"Distance": 61, "Kind": "Key"})", ":9: Items[1] (Key): Distance: 61.0 is beyond the road's end at 60.0"},
        {"RowBeyondTheRoad", "", R"({"Distance": 50, "Kind": "Gem",
      "Row": {"Count": 5, "Step": 4}})", ":9: Items[1] (Gem): Distance: 62.0 (copy 4 of the row) is beyond"},
        {"OutsideTheWidth", "", R"({"Distance": 5,
      "Offset": 4.5, "Kind": "Key"})", ":10: Items[1] (Key): Offset: 4.5 is off the road"},
        {"UTurn", R"(,
    {"Direction": "Right", "Distance": 10},
    {"Direction": "Left", "Distance": 10})", "", ":7: Road[2]: Direction: Left turns back on the heading Right"},
    };
    for (const Case& c : cases) {
        // The leading comment line makes sure that comments count towards the line numbers. Adding
        // or removing a line in this template shifts the numbers expected above.
        Source(c.Name, std::string("// ") + c.Name + R"(
{
  "Name": ")" + c.Name + R"(", "ID": 3,
  "Road": [
    {"Direction": "None", "Distance": 60})" + c.Road + R"(
  ],
  "Items": [
    {"Distance": 2, "Kind": "Gem"},
    )" + (c.Items.empty() ? R"({"Distance": 3, "Kind": "Gem"})" : c.Items) + R"(
  ]
})");
    }
    const LevelPipeline::Result result = Run();
    EXPECT_TRUE(result.Written.empty());
    ASSERT_EQ(result.Errors.size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = std::string(c.Name) + ".json";
        const std::string* message = nullptr;
        for (const std::string& error : result.Errors)
            if (error.rfind(file + ":", 0) == 0) message = &error;
        ASSERT_NE(message, nullptr);
        // Stricter than the fragment search in the previous test: line, path, field and the start
        // of the wording must match in sequence, while text after them is free.
        EXPECT_EQ(message->rfind(file + c.Expected, 0), 0u) << *message;
        EXPECT_FALSE(fs::exists(root / "out" / file));
    }
    // A source that is not JSON names the line the parser stopped at.
    Source("Broken", "{\n  \"Name\": \"Broken\",\n  \"ID\": ,\n}");
    const LevelPipeline::Result broken = Run();
    bool found = false;
    for (const std::string& error : broken.Errors) found |= error.rfind("Broken.json:3: not JSON", 0) == 0;
    EXPECT_TRUE(found) << ::testing::PrintToString(broken.Errors);
}

// Follows two sources with the same level name through three writing runs, showing that a name
// belongs to the first source that is accepted.
TEST_F(LevelPipelineTest, ARefusedSourceKeepsItsLastGoodOutputAndDuplicateNamesAreRefused) {
    Source("A", R"({"Name": "Same", "ID": 1, "Road": [{"Direction": "None", "Distance": 20}]})");
    ASSERT_TRUE(Run().Ok());
    const std::string good = Output("A");
    // The gem has no Distance, so A is now refused although its earlier version was built.
    Source("A", R"({"Name": "Same", "ID": 1, "Road": [{"Direction": "None", "Distance": 20}], "Items": [{"Kind": "Gem"}]})");
    Source("B", R"({"Name": "Same", "ID": 2, "Road": [{"Direction": "None", "Distance": 20}]})");
    const LevelPipeline::Result result = Run();
    EXPECT_EQ(Output("A"), good);
    // A single error means that B was not refused as a duplicate of the broken A.
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_NE(result.Errors[0].find("A.json:1: Items[0] (Gem): Distance: missing"), std::string::npos) << result.Errors[0];
    // With A refused, B is the first to claim the name: it is built.
    EXPECT_TRUE(fs::exists(root / "out" / "B.json"));
    Source("A", R"({"Name": "Same", "ID": 1, "Road": [{"Direction": "None", "Distance": 20}]})");
    // With A valid again it claims the name before B, so the refusal moves to B.
    const LevelPipeline::Result again = Run();
    ASSERT_EQ(again.Errors.size(), 1u);
    EXPECT_NE(again.Errors[0].find("B.json:1: Name: \"Same\" is the name of A.json too"), std::string::npos) << again.Errors[0];
}

// Check mode compares the outputs with what the sources would produce and reports differences as
// errors, leaving the directory as it was.
TEST_F(LevelPipelineTest, CheckModeFindsStaleAndMissingOutputsAndWritesNothing) {
    Source("One", R"({"Name": "One", "ID": 1, "Road": [{"Direction": "None", "Distance": 20}]})");
    ASSERT_TRUE(Run().Ok());
    EXPECT_TRUE(Run(LevelPipeline::Mode::Check).Ok());
    // The road grows from 20 to 25 without a rebuild, which makes the existing output stale. Two
    // has not been built at all.
    Source("One", R"({"Name": "One", "ID": 1, "Road": [{"Direction": "None", "Distance": 25}]})");
    Source("Two", R"({"Name": "Two", "ID": 2, "Road": [{"Direction": "None", "Distance": 20}]})");
    // Taken after the source was edited but before the check, so it holds the old build that must
    // survive.
    const std::string before = Output("One");
    const LevelPipeline::Result check = Run(LevelPipeline::Mode::Check);
    // One error for the stale output and one for the missing one, in the order of the source
    // names.
    ASSERT_EQ(check.Errors.size(), 2u);
    EXPECT_NE(check.Errors[0].find("differs from One.json"), std::string::npos);
    EXPECT_NE(check.Errors[1].find("is missing for Two.json"), std::string::npos);
    EXPECT_EQ(Output("One"), before);
    EXPECT_FALSE(fs::exists(root / "out" / "Two.json"));
}
