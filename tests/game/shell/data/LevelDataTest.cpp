/*
 * Checks that level data survives the trip between JSON text and the LevelData structure. The
 * first test reads hand-written text, the second writes a level built in code and reads it back,
 * and the third feeds in bad values. Enums are stored as integers, and a value that does not fit
 * raises a JsonError naming the path to the field.
 */
#include "game/shell/data/LevelData.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(LevelDataTest, ReadsAnAuthoredLevel) {
    const char* text = R"({
        "Name": "Level 3", "ID": 3, "MaxSquadSize": 2,
        "Spline": {"Type": 1, "SampleRate": 4, "Points": [{"Position": {"x": 0, "y": 0, "z": 0}},
                                                           {"Position": {"x": 0, "y": 0, "z": 50}}]},
        "Gates": [{"Color": 4, "MonsterIndex": 2, "MonsterSize": 1, "Position": {"x": 1, "y": 0, "z": 10}, "Capacity": 5}],
        "GunGates": [{"GateType": 2, "UpgradeStep": 0.5}],
        "Obstacles": [{"Type": 6, "IsFlipped": true}],
        "Objects": [{"Type": 10}]
    })";
    LevelData level = Engine::ParseJsonText<LevelData>(text);
    EXPECT_EQ(level.Name, "Level 3");
    EXPECT_EQ(level.ID, 3);
    EXPECT_EQ(level.MaxSquadSize, 2);
    // The text has no IsTutorial key, and a missing field keeps its default instead of failing the
    // read.
    EXPECT_FALSE(level.IsTutorial);
    EXPECT_EQ(level.Spline.Type, Engine::SplineType::Linear);
    ASSERT_EQ(level.Spline.Points.size(), 2u);
    // No tangent is given for this point, so it takes the point's own position, not zero.
    EXPECT_EQ(level.Spline.Points[1].Tangent, Engine::Vector3(0, 0, 50)); // a corner point
    ASSERT_EQ(level.Gates.size(), 1u);
    EXPECT_EQ(level.Gates[0].Color, GateColor::Red);
    // The stored index counts from zero, so 2 is the third monster.
    EXPECT_EQ(level.Gates[0].MonsterIndex, MonsterIndex::Third);
    EXPECT_EQ(level.Gates[0].MonsterSize, MonsterSize::Medium);
    EXPECT_EQ(level.Gates[0].Capacity, 5);
    EXPECT_EQ(level.GunGates[0].GateType, GunGateType::Resistance);
    EXPECT_EQ(level.Obstacles[0].Type, ObstacleType::Axe);
    EXPECT_TRUE(level.Obstacles[0].IsFlipped);
    EXPECT_EQ(level.Objects[0].Type, LevelObjectType::Arena);
    EXPECT_TRUE(level.EvoGates.empty());
}

TEST(LevelDataTest, RoundTripKeepsEveryField) {
    LevelData level;
    level.Name = "Round";
    // One point has only a position and the other has explicit tangents, so both forms must come
    // back equal.
    level.Spline.Points = {Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({1, 0, 5}, {1, 0, 4}, {1, 0, 6})};
    level.Walls.push_back({{0, 1, 2}, Engine::IdentityRotation(), 4});
    level.Spikes.push_back({SpikesSize::Large, {}, Engine::IdentityRotation()});
    LevelData back = Engine::ParseJsonText<LevelData>(Engine::ToJsonText(level));
    EXPECT_EQ(back.Spline, level.Spline);
    ASSERT_EQ(back.Walls.size(), 1u);
    EXPECT_EQ(back.Walls[0].Count, 4);
    EXPECT_EQ(back.Spikes[0].Size, SpikesSize::Large);
}

TEST(LevelDataTest, BadValuesNameTheirField) {
    struct Case {
        const char* Text;
        const char* Field;
    };
    // Paths start with a dot at the root and list indexes count from zero. In the second case the
    // empty object at index 0 is valid, so the error belongs to index 1.
    for (const Case& c : {Case{R"({"Gates": [{"Color": 9}]})", ".Gates[0].Color"},
                          Case{R"({"Obstacles": [{}, {"Type": -1}]})", ".Obstacles[1].Type"},
                          Case{R"({"Spline": {"Type": 7}})", ".Spline.Type"},
                          Case{R"({"ID": "three"})", ".ID"}}) {
        try {
            Engine::ParseJsonText<LevelData>(c.Text);
            // Reached only when the bad text was accepted. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.Text;
        } catch (const Engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Field), std::string::npos) << e.what();
        }
    }
}
