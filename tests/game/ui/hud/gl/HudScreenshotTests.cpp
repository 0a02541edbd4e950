// The game's own executable under a real GL context, in each language, on the third level (the
// monsters button's first): the HUD logs where its buttons and labels stand; the test finds the
// buttons' colours there, white text in every label's box and no missing glyph.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/content/hud/HudContent.h"
#include "tests/game/support/GameScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Screenshot::At;
using Screenshot::Box;

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::map<std::string, Box> Buttons;
    std::map<std::string, Box> Labels;
};

Shot Take(const std::string& language) {
    // A player on the third level.
    const Screenshot::Run run =
        Screenshot::Take("critterhold_hud_" + language, "--language " + language + " --frames 60 --hidden --width 540 --height 960",
                         R"({"format":"critterhold-preferences","version":1,"entries":{"PlayerState":{"string":"{\"_levelNumber\":2}"}}})");
    Shot shot{run.ExitCode, run.Picture, {}, {}};
    for (const std::string& line : run.Lines) {
        Box box;
        if (Screenshot::ReadBox(line, "[Hud] button ", box, false)) shot.Buttons[box.Name] = box;
        else if (Screenshot::ReadBox(line, "[Hud] label ", box, true)) shot.Labels[box.Name] = box;
    }
    return shot;
}

bool Near(const Engine::Color& a, const Engine::Color& b) { return Screenshot::Near(a, b, 0.08f); }

// The circle's face beside the icon: a tenth of the way in from its left and right edges.
bool ShowsColour(const Engine::Texture2D& picture, const Box& box, const Engine::Color& colour) {
    const float cy = (box.Y0 + box.Y1) * 0.5f, w = box.X1 - box.X0;
    return Near(At(picture, box.X0 + w * 0.1f, cy), colour) && Near(At(picture, box.X1 - w * 0.1f, cy), colour);
}

int CountColour(const Engine::Texture2D& picture, float x0, float y0, float x1, float y1, const Engine::Color& colour) {
    return Screenshot::Count(picture, Box{x0, y0, x1, y1}, [&](const Engine::Color& p) { return Near(p, colour); });
}

float WhiteShare(const Engine::Texture2D& picture, const Box& box) {
    return Screenshot::Share(picture, box, [](const Engine::Color& p) { return Screenshot::IsWhite(p, 0.8f); });
}

class HudScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(HudScreenshot, TheButtonsStandAtTheirPlacesAndEveryLabelIsDrawnWithNoMissingGlyph) {
    Shot shot = Take(GetParam());
    ASSERT_EQ(shot.ExitCode, 0) << "the game failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    const Engine::Texture2D& picture = *shot.Picture;
    // The top row from the left: settings, then monsters; no restart in a production build.
    ASSERT_EQ(shot.Buttons.count(Game::HudContent::SettingsButtonName), 1u);
    ASSERT_EQ(shot.Buttons.count(Game::HudContent::MonstersButtonName), 1u);
    EXPECT_EQ(shot.Buttons.count(Game::HudContent::RestartButtonName), 0u);
    const Box settings = shot.Buttons[Game::HudContent::SettingsButtonName];
    const Box monsters = shot.Buttons[Game::HudContent::MonstersButtonName];
    EXPECT_LT(settings.X1, monsters.X0);
    EXPECT_GT(settings.Y0, picture.Height() * 0.8f);
    EXPECT_TRUE(ShowsColour(picture, settings, Game::HudContent::SettingsColor));
    EXPECT_TRUE(ShowsColour(picture, monsters, Game::HudContent::MonstersColor));
    // The top right corner, where the restart button would stand, has none of its colour.
    EXPECT_EQ(CountColour(picture, picture.Width() * 0.75f, picture.Height() * 0.85f, static_cast<float>(picture.Width()),
                          static_cast<float>(picture.Height()), Game::HudContent::RestartColor),
              0);

    for (const char* id : {"Hud_TapToPlay", "Hud_Settings", "Hud_Monsters"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(shot.Labels.count(id), 1u);
        const Box& box = shot.Labels[id];
        EXPECT_EQ(box.Missing, 0);
        ASSERT_GT(box.X1 - box.X0, 8.0f);
        ASSERT_GT(box.Y1 - box.Y0, 8.0f);
        // Small normal-weight kana fill about 5 % of their box; a label not drawn fills none.
        EXPECT_GT(WhiteShare(picture, box), 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HudScreenshot, ::testing::Values("en", "ja", "ko"));

} // namespace
