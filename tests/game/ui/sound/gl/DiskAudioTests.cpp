// The game's own executable in a window, its sound going to SDL's disk audio driver (a file of
// the raw stereo float frames the device pulled, at the pace of real time): the bot plays the
// first level; the file holds its sounds, and its end, where the run closes right after the win
// popup has shown and been claimed, holds the win's jingle.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// RMS of each 50 ms window of the left channel.
std::vector<double> WindowLevels(const std::vector<float>& frames, int rate) {
    const size_t window = static_cast<size_t>(rate / 20);
    std::vector<double> levels;
    for (size_t start = 0; start + window <= frames.size() / 2; start += window) {
        double energy = 0.0;
        for (size_t i = start; i < start + window; ++i) energy += static_cast<double>(frames[2 * i]) * frames[2 * i];
        levels.push_back(std::sqrt(energy / static_cast<double>(window)));
    }
    return levels;
}

TEST(DiskAudio, ALevelPlaysItsSoundsAndTheWinPopupIsNotSilent) {
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_disk_audio_" + std::to_string(::getpid());
    const auto data = folder / (stem + "_data");
    const auto audio = folder / (stem + ".raw");
    const auto log = folder / (stem + ".log");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::remove(audio);
    const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + audio.string() + " " + CRITTERHOLD_EXECUTABLE +
                                " --levels 1 --seed 1 --input bot --hidden --width 270 --height 480 --frames 20000 --data-dir " +
                                data.string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    ASSERT_EQ(status, 0) << output.str();
    EXPECT_NE(output.str().find("outcome=win"), std::string::npos) << output.str();
    EXPECT_EQ(output.str().find("Audio: no output device"), std::string::npos) << output.str();

    std::ifstream in(audio, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no disk audio file";
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> frames(bytes.size() / sizeof(float));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(float));
    const int rate = Engine::AudioMixer::PreferredRate;
    const std::vector<double> levels = WindowLevels(frames, rate);
    ASSERT_GT(levels.size(), 40u) << "under two seconds of audio";
    int audible = 0;
    for (double level : levels)
        if (level > 0.01) ++audible;
    // Pickups, gates, the battle's hits and the win: many windows with sound in them.
    EXPECT_GE(audible, 10);
    // The last second: the win popup's jingle and its count-up.
    double loudestAtEnd = 0.0;
    for (size_t i = levels.size() - 20; i < levels.size(); ++i) loudestAtEnd = std::max(loudestAtEnd, levels[i]);
    EXPECT_GT(loudestAtEnd, 0.02);
    // The limiter keeps every frame inside full scale.
    float peak = 0.0f;
    for (float s : frames) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f);
    std::filesystem::remove_all(data);
    std::filesystem::remove(audio);
    std::filesystem::remove(log);
}

} // namespace
