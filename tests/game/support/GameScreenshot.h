#pragma once
// The game's own executable run for one picture under a real GL context (the test target defines
// CRITTERHOLD_EXECUTABLE), with what it logged; and the picture reads the screenshot tests share:
// pixels counted from the lower left, colours compared channel by channel, boxes the game reported.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Screenshot {

// A rectangle in pixels from the lower left; for one the game reported, for a label the number
// of its glyphs the font lacks (-1 when not reported) and its name.
struct Box {
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    int Missing = -1;
    std::string Name{};
};

struct Run {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture; // null when the game wrote none
    std::vector<std::string> Lines;             // everything it wrote, stdout and stderr
};

// Runs the executable with `arguments` and "--screenshot <picture>"; with `preferences` (the
// stored preferences file's text) it plays from a fresh data folder holding them. Every file it
// made is removed again; `stem` names them apart from other tests and processes.
inline Run Take(const std::string& stem, const std::string& arguments, const std::string& preferences = {}) {
    Run run;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string name = stem + "_" + std::to_string(::getpid());
    const std::filesystem::path data = folder / (name + "_data");
    const std::string path = (folder / (name + ".png")).string();
    const std::string logPath = (folder / (name + ".log")).string();
    std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " " + arguments + " --screenshot " + path;
    if (!preferences.empty()) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "preferences.json") << preferences;
        command += " --data-dir " + data.string();
    }
    std::filesystem::remove(path);
    command += " > " + logPath + " 2>&1";
    run.ExitCode = std::system(command.c_str());
    run.Picture = Engine::Texture2D::Load(path);
    std::ifstream log(logPath);
    for (std::string line; std::getline(log, line);) run.Lines.push_back(line);
    std::filesystem::remove(path);
    std::filesystem::remove(logPath);
    if (!preferences.empty()) std::filesystem::remove_all(data);
    return run;
}

// Reads a report "<prefix><name> x0 y0 x1 y1", and with `withMissing` its " missing <n>" too;
// false when the line holds no such report.
inline bool ReadBox(const std::string& line, const std::string& prefix, Box& box, bool withMissing) {
    const auto at = line.find(prefix);
    if (at == std::string::npos) return false;
    std::istringstream in(line.substr(at + prefix.size()));
    in >> box.Name >> box.X0 >> box.Y0 >> box.X1 >> box.Y1;
    if (withMissing) {
        std::string word;
        in >> word >> box.Missing;
    }
    return true;
}

// The pixel at (x, y) from the lower left; outside the picture, the nearest edge pixel.
inline Engine::Color At(const Engine::Texture2D& picture, int x, int y) {
    return picture.GetPixel(std::clamp(x, 0, picture.Width() - 1), picture.Height() - 1 - std::clamp(y, 0, picture.Height() - 1));
}
inline Engine::Color At(const Engine::Texture2D& picture, float x, float y) {
    return At(picture, static_cast<int>(x), static_cast<int>(y));
}

// Every channel within `tolerance`.
inline bool Near(const Engine::Color& a, const Engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// Every channel above `threshold`: white text.
inline bool IsWhite(const Engine::Color& p, float threshold) { return std::min({p.r, p.g, p.b}) > threshold; }

// How many pixels of the box pass `test` (a box past the edges reads the edge pixels again).
template <class Test>
int Count(const Engine::Texture2D& picture, const Box& box, Test test) {
    int count = 0;
    for (int y = static_cast<int>(box.Y0); y < static_cast<int>(box.Y1); ++y)
        for (int x = static_cast<int>(box.X0); x < static_cast<int>(box.X1); ++x)
            if (test(At(picture, x, y))) ++count;
    return count;
}

// The share of the box's pixels inside the picture that pass `test` (0 for a box outside it).
template <class Test>
float Share(const Engine::Texture2D& picture, const Box& box, Test test) {
    int hits = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(box.Y0)); y < std::min(picture.Height(), static_cast<int>(box.Y1)); ++y)
        for (int x = std::max(0, static_cast<int>(box.X0)); x < std::min(picture.Width(), static_cast<int>(box.X1)); ++x) {
            ++all;
            if (test(picture.GetPixel(x, picture.Height() - 1 - y))) ++hits;
        }
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

} // namespace Screenshot
