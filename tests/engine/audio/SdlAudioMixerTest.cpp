#include "engine/audio/SdlAudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Engine {
namespace {

TEST(SdlAudioMixer, OpensTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // CI sets it; a bare run of this test too
    std::string error;
    auto mixer = SdlAudioMixer::Open(&error);
    ASSERT_NE(mixer, nullptr) << error;
    EXPECT_GT(mixer->DeviceFrequency(), 0);
    VoiceId v = mixer->CreateVoice("test");
    mixer->Play(v, AudioClip::Create("tone", 48000, 1, std::vector<float>(48000, 0.2f)), 1.0f, false);
    EXPECT_TRUE(mixer->IsPlaying(v));
    mixer->Stop(v);
    EXPECT_FALSE(mixer->IsPlaying(v));
}

} // namespace
} // namespace Engine
