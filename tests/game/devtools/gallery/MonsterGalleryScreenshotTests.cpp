// The gallery draws its picture in the game's own executable under a real GL context; the test
// reads the cells it logged and looks at their pixels.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One logged cell; names and corners are read in the order of these fields.
struct Cell {
    std::string Type;
    std::string Size;
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // pixels from the lower left
};

const Engine::Color Background{0.10f, 0.11f, 0.14f, 1.0f};

// Straight-line distance in RGB; alpha is ignored.
float Distance(const Engine::Color& a, const Engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Runs the executable once for the whole suite and shares its picture and parsed cells through
// static members, so the tests must only read them.
class MonsterGalleryScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto folder = std::filesystem::temp_directory_path();
        // Named per process: other runs may share the folder.
        const std::string stem = "critterhold_gallery_monsters_" + std::to_string(::getpid());
        path = (folder / (stem + ".png")).string();
        const std::string logPath = (folder / (stem + ".log")).string();
        // A leftover picture from an earlier process with the same id must not pass for this run's
        // output.
        std::filesystem::remove(path);
        const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --gallery monsters --screenshot " + path +
                                    " --frames 20 --hidden --width 1200 --height 900 > " + logPath + " 2>&1";
        // Nothing can be asserted usefully until SetUp, so the exit code is only kept here.
        exitCode = std::system(command.c_str());
        picture = Engine::Texture2D::Load(path);
        std::ifstream log(logPath);
        std::string line;
        const std::string marker = "[MonsterGallery] cell ";
        while (std::getline(log, line)) {
            const size_t at = line.find(marker);
            if (at == std::string::npos) continue;
            std::istringstream fields(line.substr(at + marker.size()));
            Cell cell;
            // Extraction splits on whitespace, so type and size must each be a single word.
            fields >> cell.Type >> cell.Size >> cell.X0 >> cell.Y0 >> cell.X1 >> cell.Y1;
            cells.push_back(cell);
        }
        std::filesystem::remove(logPath);
    }
    static void TearDownTestSuite() {
        picture.reset();
        std::filesystem::remove(path);
    }
    // A fatal failure here keeps the test body from running, so the bodies may dereference the
    // picture freely.
    void SetUp() override {
        ASSERT_EQ(exitCode, 0) << "the gallery failed (is there a display?)";
        ASSERT_NE(picture, nullptr);
    }
    // Cells count rows from the bottom and the picture from the top: at height 900, yUp 0 reads
    // row 899. A pixel 0.04 off the background in all three channels is about 0.069 away and
    // counts as drawn; 0.03 off gives about 0.052 and does not.
    static bool Drawn(int x, int yUp) {
        return Distance(picture->GetPixel(x, picture->Height() - 1 - yUp), Background) > 0.06f;
    }
    // The rows of the cell's middle half that show anything: their span in pixels.
    static int DrawnHeight(const Cell& cell) {
        // A cell from 100 to 200 is scanned from 125 up to 175, which keeps whatever reaches in
        // from its neighbours at the sides out of the measure.
        const int x0 = static_cast<int>(cell.X0 + (cell.X1 - cell.X0) * 0.25f);
        const int x1 = static_cast<int>(cell.X1 - (cell.X1 - cell.X0) * 0.25f);
        int low = -1, high = -1;
        for (int y = std::max(0, static_cast<int>(cell.Y0)); y < std::min(picture->Height(), static_cast<int>(cell.Y1)); ++y)
            for (int x = std::max(0, x0); x < std::min(picture->Width(), x1); ++x)
                if (Drawn(x, y)) {
                    if (low < 0) low = y;
                    high = y;
                    // One drawn pixel settles the row. Empty rows between the lowest and highest
                    // drawn ones still count towards the span.
                    break;
                }
        // Both ends are included: rows 10 to 59 give 50. An empty cell gives 0.
        return low < 0 ? 0 : high - low + 1;
    }

    static inline std::string path;
    // Starts as a failure, so only a finished run that returned 0 passes SetUp.
    static inline int exitCode = -1;
    static inline std::shared_ptr<Engine::Texture2D> picture;
    static inline std::vector<Cell> cells;
};

} // namespace

TEST_F(MonsterGalleryScreenshot, EveryCellShowsAMonster) {
    ASSERT_EQ(cells.size(), 38u * 3u);
    for (const Cell& cell : cells) {
        EXPECT_GT(cell.X1 - cell.X0, 20.0f) << cell.Type << " " << cell.Size << " has a tiny cell";
        EXPECT_GT(DrawnHeight(cell), 0) << cell.Type << " " << cell.Size << " shows nothing";
    }
}

TEST_F(MonsterGalleryScreenshot, EachEvolutionStandsTallerThanTheLast) {
    std::map<std::string, std::map<std::string, int>> heights;
    for (const Cell& cell : cells) heights[cell.Type][cell.Size] = DrawnHeight(cell);
    ASSERT_EQ(heights.size(), 38u);
    for (const auto& [type, sizes] : heights) {
        // Strictly taller, so equal heights fail; at() throws if a type was logged without one of
        // the sizes.
        EXPECT_LT(sizes.at("Small"), sizes.at("Medium")) << type;
        EXPECT_LT(sizes.at("Medium"), sizes.at("Large")) << type;
    }
}
