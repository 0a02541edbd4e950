// The game's own executable under a real GL context, in each language, with a player one level
// before the limited offer's (the offer opens at a load once the store is ready, which the
// session's first load is not): the level runner ends that level after a few seconds and loads the offer's,
// the offer opens, and a UI script reports where its elements stand and takes the picture. The panel, the countdown plate and the buy button are
// found by their colours there, every label's text is drawn and no glyph is missing.
#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/content/offers/limited/LimitedOfferContent.h"
#include "tests/game/support/GameScreenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Screenshot::Box;
using Screenshot::Share;

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::map<std::string, Box> Boxes;  // the first box of each name
    std::map<std::string, Box> Labels;
    std::string Log;
};

int OfferLevel() {
    std::ifstream in(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "settings" / "LimitedOfferSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return Engine::Json::parse(text.str())["AvailableFromLevel"].get<int>();
}

Shot Take(const std::string& language) {
    Shot shot;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_offer_" + language + "_" + std::to_string(::getpid());
    const std::filesystem::path data = folder / (stem + "_data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A player who has played before, one level before the offer's.
    std::ofstream(data / "preferences.json")
        << R"({"format":"critterhold-preferences","version":1,"entries":{"NewMonstersQueue":{"int":1},)"
        << R"("PlayerState":{"string":"{\"_levelNumber\":)" << OfferLevel() - 1 << R"(}"}}})";
    const std::string path = (folder / (stem + ".png")).string();
    const std::filesystem::path script = folder / (stem + ".uiscript");
    // The popup fades in over a quarter of a second; the countdown then reads its first value. The
    // `when` line after the end is never played: it tells the level runner that the script
    // answers the offer, so the runner leaves it open.
    std::ofstream(script) << "wait LimitedOffer 120\nsleep 1\nreport LimitedOffer\nscreenshot " << path
                          << "\nquit\nwhen LimitedOffer tap CloseButton\n";
    const std::string logPath = (folder / (stem + ".log")).string();
    std::filesystem::remove(path);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --language " + language + " --ui-script " + script.string() +
                                " --levels 2 --input none --level-frames 400 --hidden --width 540 --height 960 --frames 20000 --data-dir " + data.string() + " > " + logPath +
                                " 2>&1";
    shot.ExitCode = std::system(command.c_str());
    shot.Picture = Engine::Texture2D::Load(path);
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    shot.Log = text.str();
    std::istringstream lines(shot.Log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("[UiScript]") == std::string::npos) continue;
        Box box;
        if (Screenshot::ReadBox(line, ": box ", box, false)) shot.Boxes.emplace(box.Name, box);
        else if (Screenshot::ReadBox(line, ": label ", box, true)) shot.Labels.emplace(box.Name, box);
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove(path);
    std::filesystem::remove(script);
    std::filesystem::remove(logPath);
    return shot;
}

bool Near(const Engine::Color& a, const Engine::Color& b) { return Screenshot::Near(a, b, 0.08f); }

bool IsWhite(const Engine::Color& p) { return Screenshot::IsWhite(p, 0.8f); }

bool Inside(const Box& inner, const Box& outer) {
    return inner.X0 >= outer.X0 - 1 && inner.Y0 >= outer.Y0 - 1 && inner.X1 <= outer.X1 + 1 && inner.Y1 <= outer.Y1 + 1;
}

class LimitedOfferScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(LimitedOfferScreenshot, ThePanelPriceAndCountdownShowAndEveryLabelHasItsGlyphs) {
    using namespace Game::LimitedOfferContent;
    const Shot shot = Take(GetParam());
    ASSERT_EQ(shot.ExitCode, 0) << "the game failed (is there a display?)\n" << shot.Log.substr(shot.Log.size() > 4000 ? shot.Log.size() - 4000 : 0);
    ASSERT_NE(shot.Picture, nullptr) << shot.Log.substr(shot.Log.size() > 4000 ? shot.Log.size() - 4000 : 0);
    const Engine::Texture2D& picture = *shot.Picture;
    for (const char* name : {"Panel", "TimerPlate", "BuyButton"}) ASSERT_EQ(shot.Boxes.count(name), 1u) << name;

    // The panel's own colour fills what its slots and labels leave of it.
    const Box panel = shot.Boxes.at("Panel");
    EXPECT_GT(panel.X1 - panel.X0, picture.Width() * 0.5f);
    EXPECT_GT(Share(picture, panel, [](const Engine::Color& p) { return Near(p, PanelColor); }), 0.25f);

    // The countdown: its plate's colour on the panel, and its text drawn over the plate.
    const Box plate = shot.Boxes.at("TimerPlate");
    EXPECT_TRUE(Inside(plate, panel));
    EXPECT_GT(Share(picture, plate, [](const Engine::Color& p) { return Near(p, TimerPlateColor); }), 0.3f);
    ASSERT_EQ(shot.Labels.count("Time"), 1u);
    const Box time = shot.Labels.at("Time");
    EXPECT_TRUE(Inside(time, plate));
    EXPECT_GT(Share(picture, time, [](const Engine::Color& p) { return !Near(p, TimerPlateColor); }), 0.05f);

    // The price: the store's price text on the buy button.
    const Box buy = shot.Boxes.at("BuyButton");
    EXPECT_TRUE(Inside(buy, panel));
    ASSERT_EQ(shot.Labels.count("BuyButtonLabel"), 1u);
    const Box price = shot.Labels.at("BuyButtonLabel");
    EXPECT_TRUE(Inside(price, buy));
    EXPECT_GT(Share(picture, price, IsWhite), 0.03f);

    // Every label is laid out with glyphs of the language's fonts and drawn.
    for (const char* id : {"LimitedOffer_Title", "LimitedOffer_Text", "Time", "GemsAmount", "BuyButtonLabel"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(shot.Labels.count(id), 1u);
        const Box& box = shot.Labels.at(id);
        EXPECT_EQ(box.Missing, 0);
        ASSERT_GT(box.X1 - box.X0, 4.0f);
        ASSERT_GT(box.Y1 - box.Y0, 4.0f);
    }
    for (const char* id : {"LimitedOffer_Title", "LimitedOffer_Text", "GemsAmount"}) {
        SCOPED_TRACE(id);
        EXPECT_GT(Share(picture, shot.Labels.at(id), IsWhite), 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LimitedOfferScreenshot, ::testing::Values("en", "ja", "ko"));

} // namespace
