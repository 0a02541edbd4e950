/*
 * Drives AudioSource components through a Runtime whose audio goes to a NullAudioMixer, so
 * playback advances with frame time and can be checked exactly. The tests build a source with the
 * Source helper, play it, run frames of 0.1 s and then read the source's state, the mixer's record
 * of plays or its voice count. GoogleTest makes a new fixture for each test, so each one starts
 * with its own Runtime.
 */
#include "engine/audio/AudioSource.h"

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { runtime.SetFrameDelta(0.1); }
    // Dereferences the pointer unchecked, so it needs the null mixer to be in use; the first test
    // asserts that it is.
    NullAudioMixer& Null() { return *AudioSystem::Current().Null(); }
    // A clip of the given length at 100 frames per second.
    static std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
        return AudioClip::Create(name, 100, 1, std::vector<float>(static_cast<size_t>(seconds * 100), 0.1f));
    }
    AudioSource* Source(const std::string& name, std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
        GameObject* go = GameObject::Create(name);
        // The object stays inactive until its fields are set, so that PlayOnAwake and the clip are
        // already in place when activation starts playback.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->PlayOnAwake = playOnAwake;
        source->SetClip(std::move(clip));
        go->SetActive(true);
        return source;
    }
    Runtime runtime;
};

TEST_F(AudioSourceTest, HeadlessRunsUseTheNullMixer) { ASSERT_NE(AudioSystem::Current().Null(), nullptr); }

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsOnFrameTime) {
    AudioSource* source = Source("Gem", Clip("gem", 0.25));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    runtime.RunFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2, 1e-6);
    // The third frame brings the time to 0.3 s, past the clip's 0.25 s.
    runtime.RunFrame();
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(Null().Played().size(), 1u);
    EXPECT_EQ(Null().Played()[0].Source, "Gem");
    EXPECT_FLOAT_EQ(Null().Played()[0].Volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingSource) {
    AudioSource* source = Source("Hit", Clip("hit", 0.25));
    source->Play();
    runtime.RunFrames(2);
    // Without the restart, four frames would reach 0.4 s and the clip would have ended.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0);
    runtime.RunFrames(2);
    EXPECT_TRUE(source->IsPlaying()); // 0.2 s into the restarted clip
    EXPECT_EQ(Null().PlayedClips(), (std::vector<std::string>{"hit", "hit"}));
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoice) {
    auto clip = Clip("step", 1.0);
    AudioSource* a = Source("A", clip);
    AudioSource* b = Source("B", clip);
    a->Play();
    runtime.RunFrame();
    b->Play();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_NEAR(a->Time(), 0.1, 1e-6); // not restarted by B
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeLoopAndDisable) {
    AudioSource* music = Source("Music", Clip("theme", 0.15), true);
    music->SetLoop(true);
    EXPECT_TRUE(music->IsPlaying());
    // Half a second is more than three rounds of the 0.15 s clip, so only looping keeps it
    // playing.
    runtime.RunFrames(5);
    EXPECT_TRUE(music->IsPlaying());
    music->GetGameObject().SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    AudioSource* silent = Source("Silent", nullptr, true); // no clip: nothing plays
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_EQ(Null().PlayedClips(), (std::vector<std::string>{"theme"}));
}

TEST_F(AudioSourceTest, DestroyingTheSourceFreesItsVoice) {
    AudioSource* source = Source("Temp", Clip("t", 1.0));
    source->Play();
    EXPECT_EQ(AudioSystem::Current().Mixer().VoiceCount(), 1u);
    Object::Destroy(&source->GetGameObject());
    // The voice count is read after a full frame, which gives the destroyed object time to go.
    runtime.RunFrame();
    EXPECT_EQ(AudioSystem::Current().Mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClonesPlayOnTheirOwn) {
    AudioSource* source = Source("Original", Clip("o", 1.0));
    source->SetVolume(0.3f);
    source->Play();
    // The clone takes over the volume but not the playing state, and its own Play adds a second
    // voice.
    auto* clone = Object::Instantiate(*source);
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->Volume(), 0.3f);
    EXPECT_FALSE(clone->IsPlaying());
    clone->Play();
    EXPECT_EQ(AudioSystem::Current().Mixer().VoiceCount(), 2u);
}

} // namespace
} // namespace Engine
