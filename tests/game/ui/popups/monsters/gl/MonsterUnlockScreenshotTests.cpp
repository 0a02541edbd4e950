// The game's own executable under a real GL context: a player on the third level with the Bat
// unlocked opens the collection from the HUD, buys the Bat for a (simulated) video, and the UI
// script shoots "MonsterUnlock". The test finds the Bat's body colour in the left, centre and
// right of the popup's middle: its three evolutions stand there, the largest in the centre.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/content/monsters/MonsterLooks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::string Log;
};

Shot Take() {
    Shot shot;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_unlock_" + std::to_string(::getpid());
    const std::filesystem::path data = folder / (stem + "_data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The third level (the monsters button's first), the current queue, the Bat (type 1) unlocked.
    std::ofstream(data / "preferences.json")
        << R"({"format":"critterhold-preferences","version":1,"entries":{"NewMonstersQueue":{"int":1},)"
        << R"("PlayerState":{"string":"{\"_levelNumber\":2}"},)"
        << R"("MonstersState":{"string":"{\"_progressData\":[{\"_type\":1,\"State\":1}]}"}}})";
    const std::string path = (folder / (stem + ".png")).string();
    const std::filesystem::path script = folder / (stem + ".uiscript");
    {
        // Each tap waits for its element to take input; each `type` line lasts one frame: the list
        // slides in (its entries move until then) and the unlock screen settles before its picture.
        std::ofstream out(script);
        const auto settle = [&out] {
            for (int i = 0; i < 40; ++i) out << "type x\n";
        };
        out << "wait MonstersButton\n";
        out << "tap MonstersButton\nwait Monsters\n";
        settle();
        out << "tap Bat\nwait MonsterUnlock 20\n";
        settle();
        out << "screenshot " << path << "\nquit\n";
    }
    const std::string logPath = (folder / (stem + ".log")).string();
    std::filesystem::remove(path);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --ui-script " + script.string() + " --hidden --width " +
                                std::to_string(Width) + " --height " + std::to_string(Height) + " --frames 6000 --data-dir " +
                                data.string() + " > " + logPath + " 2>&1";
    shot.ExitCode = std::system(command.c_str());
    shot.Picture = Engine::Texture2D::Load(path);
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    shot.Log = text.str();
    std::filesystem::remove_all(data);
    std::filesystem::remove(path);
    std::filesystem::remove(script);
    std::filesystem::remove(logPath);
    return shot;
}

// Pixels of the body's hue, lit or shaded (each channel the same factor, 0.5..1.05, of the body's).
bool IsBody(const Engine::Color& p, const Engine::Color& body) {
    const float k = (p.r + p.g + p.b) / (body.r + body.g + body.b);
    return k > 0.5f && k < 1.05f && std::fabs(p.r - body.r * k) < 0.05f && std::fabs(p.g - body.g * k) < 0.05f &&
           std::fabs(p.b - body.b * k) < 0.05f;
}

TEST(MonsterUnlockScreenshotTest, TheUnlockPopupShowsTheThreeEvolutionsInItsMiddle) {
    const Shot shot = Take();
    ASSERT_EQ(shot.ExitCode, 0) << shot.Log;
    ASSERT_NE(shot.Picture, nullptr) << shot.Log;
    EXPECT_NE(shot.Log.find("MonsterUnlock shown"), std::string::npos);
    EXPECT_EQ(shot.Log.find("[error]"), std::string::npos) << shot.Log;
    const Engine::Texture2D& picture = *shot.Picture;
    ASSERT_EQ(picture.Width(), Width);
    const Engine::Color body = Game::FindMonsterLook(Game::MonsterType::Bat)->Palette.Body;
    // The popup's middle band, cut in thirds across.
    int thirds[3] = {0, 0, 0};
    for (int y = picture.Height() * 3 / 10; y < picture.Height() * 6 / 10; ++y)
        for (int x = picture.Width() / 20; x < picture.Width() * 19 / 20; ++x)
            if (IsBody(picture.GetPixel(x, y), body)) ++thirds[std::min(2, (x - picture.Width() / 20) * 3 / (picture.Width() * 9 / 10))];
    for (int third : thirds) EXPECT_GT(third, 150) << thirds[0] << " " << thirds[1] << " " << thirds[2];
    EXPECT_GT(thirds[1], thirds[0]);
    EXPECT_GT(thirds[1], thirds[2]);
}

} // namespace
