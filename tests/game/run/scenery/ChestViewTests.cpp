/*
 * Checks the chest's opening and its reset by watching the lid's angle over a number of frames.
 * The fixture builds a chest whose tween turns the lid from 0 to -90 degrees in half a second,
 * with two particle effects beside it. PlayOpenAnimation starts the tween and both effects, and
 * ResetState puts the lid back and ends an opening that is still running.
 */
#include "game/run/scenery/ChestView.h"

#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "framework/animation/tweens/TransformTweens.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class ChestViewTest : public ::testing::Test {
protected:
    ChestViewTest() {
        Engine::GameObject* chest = Engine::GameObject::Create("Chest");
        lid = Engine::GameObject::Create("Lid", &chest->GetTransform());
        auto* open = chest->AddComponent<Corvane::Animation::TweenRotation>();
        // The tween sits on the chest but turns the lid, so the chest itself stays still.
        open->SetTarget(&lid->GetTransform());
        open->SetValues({0, 0, 0}, {-90, 0, 0});
        open->SetTimings(0.5f, 0.0f);
        fountain = Engine::GameObject::Create("Fountain", &chest->GetTransform())->AddComponent<Engine::ParticleSystem>();
        burst = Engine::GameObject::Create("Open", &chest->GetTransform())->AddComponent<Engine::ParticleSystem>();
        // Otherwise the effects could already be playing, and the test could not tell that opening
        // started them.
        for (auto* effect : {fountain, burst}) effect->Main.PlayOnAwake = false;
        view = chest->AddComponent<ChestView>();
        view->_openAnimation = Engine::Handle<Corvane::Animation::Base::Tween>(open);
        view->_openFX = Engine::Handle<Engine::ParticleSystem>(burst);
        view->_gemsFountainFX = Engine::Handle<Engine::ParticleSystem>(fountain);
    }
    // The angle can come back as 270 instead of -90, so checks on an opened lid pass it through
    // Wrap.
    float LidAngle() const { return Engine::Rotation::ToEuler(lid->GetTransform().LocalRotation()).x; }

    Engine::Runtime runtime;
    Engine::GameObject* lid = nullptr;
    Engine::ParticleSystem* fountain = nullptr;
    Engine::ParticleSystem* burst = nullptr;
    ChestView* view = nullptr;
};

// Maps angles above 180 to their negative equal, so 270 becomes -90; 180 itself is kept. It takes
// off one full turn at most.
float Wrap(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

} // namespace

TEST_F(ChestViewTest, OpeningPlaysBothEffectsAndSwingsTheLidOpen) {
    view->ResetState();
    EXPECT_NEAR(LidAngle(), 0.0f, 1e-3f);
    view->PlayOpenAnimation();
    EXPECT_TRUE(fountain->IsPlaying());
    EXPECT_TRUE(burst->IsPlaying());
    // 15 frames are 0.25 s, half of the swing, so the lid must be clear of both ends. The 30
    // further frames bring it to 0.75 s, past the end.
    runtime.RunFrames(15);
    EXPECT_LT(Wrap(LidAngle()), -10.0f); // on its way
    EXPECT_GT(Wrap(LidAngle()), -89.0f);
    runtime.RunFrames(30);
    EXPECT_NEAR(Wrap(LidAngle()), -90.0f, 1e-2f);
}

TEST_F(ChestViewTest, ResetMidwayClosesTheLidAndStopsTheOpening) {
    view->PlayOpenAnimation();
    runtime.RunFrames(10);
    view->ResetState();
    EXPECT_NEAR(LidAngle(), 0.0f, 1e-3f);
    // A full second is longer than the whole swing, so an opening that was still running would
    // have moved the lid by now.
    runtime.RunFrames(60);
    EXPECT_NEAR(LidAngle(), 0.0f, 1e-3f); // the routine no longer moves it
}
