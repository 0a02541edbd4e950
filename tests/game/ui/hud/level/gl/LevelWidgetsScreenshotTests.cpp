// The game's own executable under a real GL context, in each language: at a level load the level
// caption stands under the top row in its colour with no missing glyph, and the gems balance plate
// at the top right; during a run (the bot playing) the gems counter has slid in at the left edge
// with its icon and count.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/content/hud/CountersContent.h"
#include "game/content/hud/LevelWidgetsContent.h"
#include "tests/game/support/GameScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

using Screenshot::Box;

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::map<std::string, Box> Labels;
};

constexpr int Width = 540, Height = 960;

Shot Take(const std::string& language, const std::string& extra) {
    // A player on the third level with a balance.
    const Screenshot::Run run = Screenshot::Take(
        "critterhold_widgets_" + language,
        "--language " + language + " " + extra + " --hidden --width " + std::to_string(Width) + " --height " + std::to_string(Height),
        R"({"format":"critterhold-preferences","version":1,"entries":{"PlayerState":{"string":"{\"_levelNumber\":2,\"GemsBalance\":1234}"}}})");
    Shot shot{run.ExitCode, run.Picture, {}};
    for (const std::string& line : run.Lines) {
        Box box;
        if (Screenshot::ReadBox(line, "[Hud] label ", box, true)) shot.Labels[box.Name] = box;
    }
    return shot;
}

int CountColour(const Engine::Texture2D& picture, const Box& box, const Engine::Color& colour, float tolerance = 0.1f) {
    return Screenshot::Count(picture, box, [&](const Engine::Color& p) { return Screenshot::Near(p, colour, tolerance); });
}

int CountWhite(const Engine::Texture2D& picture, const Box& box) {
    return Screenshot::Count(picture, box, [](const Engine::Color& p) { return Screenshot::IsWhite(p, 0.85f); });
}

float Area(const Box& box) { return std::max(box.X1 - box.X0, 0.0f) * std::max(box.Y1 - box.Y0, 0.0f); }

// The reference canvas is 1080 x 1920, matched on the width: half size at 540 x 960.
constexpr float Scale = static_cast<float>(Width) / 1080.0f;

void ExpectTheCaption(const Shot& shot) {
    ASSERT_EQ(shot.Labels.count("Caption"), 1u);
    const Box& caption = shot.Labels.at("Caption");
    EXPECT_EQ(caption.Missing, 0);
    ASSERT_GT(caption.X1 - caption.X0, 20.0f);
    // Centred, under the top row (320 units down).
    EXPECT_NEAR((caption.X0 + caption.X1) * 0.5f, Width * 0.5f, 4.0f);
    EXPECT_NEAR((caption.Y0 + caption.Y1) * 0.5f, Height - 320.0f * Scale, 12.0f);
    // Its glyphs in the caption's colour cover a good part of the box.
    EXPECT_GT(static_cast<float>(CountColour(*shot.Picture, caption, Game::Content::LevelWidgetsContent::CaptionColor)),
              0.08f * Area(caption));
}

class LevelWidgetsScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelWidgetsScreenshot, AtALevelLoadTheCaptionAndTheBalanceStandAtTheirPlaces) {
    Shot shot = Take(GetParam(), "--frames 60");
    ASSERT_EQ(shot.ExitCode, 0) << "the game failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    ExpectTheCaption(shot);
    ASSERT_EQ(shot.Labels.count("Balance"), 1u);
    const Box& balance = shot.Labels.at("Balance");
    EXPECT_EQ(balance.Missing, 0);
    EXPECT_GT(balance.X0, Width * 0.4f);
    EXPECT_GT(balance.Y0, Height * 0.8f);
    EXPECT_GT(CountWhite(*shot.Picture, balance), 20);
    // The plate's panel around the text.
    const Box plate{balance.X0 - 40.0f, balance.Y0, balance.X1 + 10.0f, balance.Y1};
    EXPECT_GT(CountColour(*shot.Picture, plate, Game::Content::CountersContent::PlateColor), 50);
}

TEST_P(LevelWidgetsScreenshot, DuringARunTheGemsCounterHasSlidInWithItsIconAndCount) {
    Shot shot = Take(GetParam(), "--input bot --frames 200");
    ASSERT_EQ(shot.ExitCode, 0) << "the game failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    // The bot starts the run before the HUD reports; the caption still stands in its place.
    const float captionY = Height - 320.0f * Scale;
    const Box caption{Width * 0.25f, captionY - 25.0f, Width * 0.75f, captionY + 25.0f};
    EXPECT_GT(CountColour(*shot.Picture, caption, Game::Content::LevelWidgetsContent::CaptionColor), 200);
    // The gems counter tops the column: 470 units down, its icon 24 + 48 units in from the left.
    const float iconX = (24.0f + 48.0f) * Scale, centreY = Height - (470.0f + 42.0f) * Scale;
    const Box icon{iconX - 14.0f, centreY - 14.0f, iconX + 14.0f, centreY + 14.0f};
    EXPECT_GT(CountColour(*shot.Picture, icon, Engine::Color(0.12f, 0.62f, 0.95f, 1.0f), 0.15f) +
                  CountColour(*shot.Picture, icon, Engine::Color(0.55f, 0.86f, 1.0f, 1.0f), 0.15f),
              60);
    const Box count{(24.0f + 100.0f) * Scale, centreY - 14.0f, (24.0f + 230.0f) * Scale, centreY + 14.0f};
    EXPECT_GT(CountWhite(*shot.Picture, count), 10);
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelWidgetsScreenshot, ::testing::Values("en", "ja", "ko"));

} // namespace
