/*
 * Checks the rules for an AudioClip's data and the ways from WAV bytes to a clip. Samples are
 * interleaved by channel, so the frame count is samples divided by channels and the length is
 * frames divided by the rate. The WAV tests make their own bytes with EncodeWav, then decode them
 * directly or load them through Resources from a temporary folder.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Wav.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AudioClip, RejectsMalformedData) {
    EXPECT_THROW(AudioClip("a", 0, 1, {0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", 44100, 0, {0.0f}), std::invalid_argument);
    // Three samples cannot fill whole stereo frames.
    EXPECT_THROW(AudioClip("a", 44100, 2, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    // 16 samples on 2 channels are 8 frames, which last 2 seconds at 4 frames per second.
    AudioClip ok("ok", 4, 2, std::vector<float>(16, 0.0f));
    EXPECT_EQ(ok.Frames(), 8u);
    EXPECT_DOUBLE_EQ(ok.Length(), 2.0);
    EXPECT_FLOAT_EQ(AudioClip("mono", 4, 1, {0.5f}).Sample(0, 1), 0.5f); // mono on the right too
}

TEST(AudioClip, ComesFromDecodedWav) {
    WavData wav;
    wav.SampleRate = 22050;
    wav.Channels = 2;
    wav.Samples = {0.0f, 0.5f, -0.5f, 0.25f};
    auto decoded = DecodeWav(EncodeWav(wav, 16));
    ASSERT_TRUE(decoded.has_value());
    auto clip = AudioClip::FromWav("gem", *decoded);
    EXPECT_EQ(clip->Name(), "gem");
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 2u);
    // Going through 16-bit samples rounds the value, hence the tolerance.
    EXPECT_NEAR(clip->Sample(0, 1), 0.5f, 1e-3f);
    EXPECT_THROW(AudioClip::FromWav("empty", WavData{}), std::invalid_argument);
}

// A content path's WAV file becomes a clip named after the path; a missing or broken file is
// null, with the resources' error naming the path.
TEST(AudioClip, LoadsTheWavFileOfAContentPath) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("critterhold_clip_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    WavData wav;
    wav.SampleRate = 48000;
    wav.Channels = 1;
    wav.Samples = {0.0f, 0.5f, -0.5f};
    const auto bytes = EncodeWav(wav, 16);
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before Load
    // reads them.
    std::ofstream(dir / "sounds" / "Ping.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                     static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "sounds" / "Broken.wav", std::ios::binary) << "RIFF nonsense";
    // The content directory is shared static state, so it is reset before the test and again after
    // it.
    Resources::Reset();
    Resources::SetContentDirectory(dir);
    auto clip = AudioClip::Load("sounds/Ping");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "sounds/Ping");
    EXPECT_EQ(clip->Frames(), 3u);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sounds/Missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("sounds/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("sounds/Missing"));
    EXPECT_TRUE(log.Contains("sounds/Broken"));
    Resources::Reset();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Engine
