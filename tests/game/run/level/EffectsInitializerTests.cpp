/*
 * Checks that the initializer plays its effects in its first frame, stops them two frames later
 * and then destroys its own object, with or without effects to play.
 */
#include "game/run/level/EffectsInitializer.h"

#include "engine/app/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(EffectsInitializer, PlaysEveryEffectForTwoFramesThenStopsThemAndRemovesItself) {
    Engine::Runtime runtime;
    Engine::GameObject* effects = Engine::GameObject::Create("Effects");
    auto* first = effects->AddComponent<Engine::ParticleSystem>();
    // With automatic play off, the effect can only have been started by the initializer.
    first->Main.PlayOnAwake = false;
    Engine::GameObject* warmUp = Engine::GameObject::Create("Warm-up");
    auto* initializer = warmUp->AddComponent<EffectsInitializer>();
    initializer->_effects.emplace_back(first);
    // The handle turns false once the object is destroyed, so the end can be checked without
    // touching a dead pointer.
    Engine::Handle<Engine::GameObject> self(warmUp);

    runtime.RunFrame(); // Start: everything plays
    EXPECT_TRUE(first->IsPlaying());
    runtime.RunFrame();
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(self);
    runtime.RunFrame(); // two frames later: stopped, gone
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(self);
}

TEST(EffectsInitializer, WithoutEffectsStillWaitsTwoFramesAndRemovesItself) {
    Engine::Runtime runtime;
    Engine::GameObject* warmUp = Engine::GameObject::Create("Warm-up");
    warmUp->AddComponent<EffectsInitializer>();
    Engine::Handle<Engine::GameObject> self(warmUp);
    // Still there after frames one and two, gone in the third, just as when there are effects.
    runtime.RunFrames(2);
    EXPECT_TRUE(self);
    runtime.RunFrame();
    EXPECT_FALSE(self);
}
