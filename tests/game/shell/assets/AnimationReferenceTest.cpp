/*
 * Checks how an asset reference turns its stored path into a load path, and how loading and
 * releasing through references decides what stays in memory. The fixture makes a runtime and a
 * host object, and Load starts a reference's load as a coroutine on that host, so the tests run
 * frames to let a pending load finish. Two references to one clip share the asset through the
 * static Engine::Resources, which is reset before and after each load test.
 */
#include "game/shell/assets/AnimationReference.h"
#include "game/shell/assets/ObjectTemplateReference.h"
#include "game/shell/assets/ObjectTemplates.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

TEST(AssetReferenceTest, ReadFromSettings) {
    auto reference = Engine::ParseJsonText<AnimationReference>(
        R"({"m_AssetGUID":"3f2a","m_AssetPath":"Assets/Resources/Clips/Bat_Run.anim"})");
    EXPECT_EQ(reference.AssetGUID(), "3f2a");
    // The load path loses the leading Assets/Resources/ and the extension, so
    // Assets/Resources/Clips/Bat_Run.anim becomes Clips/Bat_Run, the same form of key that
    // Resources::Register takes below.
    EXPECT_EQ(reference.GetAssetPath(), "Clips/Bat_Run");
    EXPECT_EQ(reference.GetAssetType(), std::type_index(typeid(Engine::AnimationClip)));
}

struct Host : Engine::Behaviour<Host> {};

class AssetLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::Reset();
        Runtime = std::make_unique<Engine::Runtime>();
        HostObject = Engine::GameObject::Create("Host")->AddComponent<Host>();
        Engine::Resources::Register("Clips/Run", Engine::AnimationClip::Create("Run", 1.0f));
        Run.SetAssetPath("Assets/Resources/Clips/Run.anim");
        RunAgain.SetAssetPath("Assets/Resources/Clips/Run.anim");
    }
    void TearDown() override {
        // The runtime goes before the resources are cleared; the two member references are
        // destroyed only after both.
        Runtime.reset();
        Engine::Resources::Reset();
    }
    Engine::RoutineHandle Load(ILoadableAsset& asset) { return HostObject->StartCoroutine(asset.LoadAsync()); }

    std::unique_ptr<Engine::Runtime> Runtime;
    Host* HostObject = nullptr;
    AnimationReference Run;
    AnimationReference RunAgain; // another reference to the same asset
    Engine::LogCapture Log;
};

TEST_F(AssetLoadTest, LoadsInTheBackgroundAndEndsAtOnceWhenLoaded) {
    Engine::RoutineHandle first = Load(Run);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_FALSE(Run.IsLoaded());
    Engine::RoutineHandle second = Load(Run); // shares the running request
    EXPECT_EQ(Engine::Resources::PendingRequests(), 1u);
    Runtime->RunFrames(3);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    ASSERT_TRUE(Run.IsLoaded());
    EXPECT_EQ(Run.GetInstance()->Name(), "Run");
    EXPECT_TRUE(RunAgain.IsLoaded()); // the asset, not the reference, is loaded

    Engine::RoutineHandle again = Load(RunAgain);
    // No frame is run between this load and the check, so the routine must finish inside
    // StartCoroutine.
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(Log.Count(Engine::LogType::Error), 0);
}

TEST_F(AssetLoadTest, OneHoldersReleaseDoesNotUnloadWhatAnotherHolds) {
    Load(Run);
    Runtime->RunFrames(3);
    Load(RunAgain); // a second holder of the loaded asset
    Run.Release();
    EXPECT_TRUE(RunAgain.IsLoaded());
    RunAgain.Release();
    EXPECT_FALSE(Run.IsLoaded());
    EXPECT_FALSE(RunAgain.IsLoaded());
    Run.Release(); // nothing held: nothing happens
    // GetInstance on an unloaded reference returns null and logs an error, which the next check
    // looks for.
    EXPECT_EQ(RunAgain.GetInstance(), nullptr);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Asset reference Run of type AnimationClip is not loaded."));

    // A released asset loads again.
    Load(Run);
    Runtime->RunFrames(3);
    EXPECT_TRUE(Run.IsLoaded());
}

TEST_F(AssetLoadTest, AReleaseDuringTheLoadLeavesNothingInMemory) {
    Load(Run);
    // The release comes before the first frame, while the request is still pending, so its result
    // must not be kept when it arrives.
    Run.Release();
    Runtime->RunFrames(3);
    EXPECT_FALSE(Run.IsLoaded());
}

TEST_F(AssetLoadTest, TemplateObjectsAreBuiltOnLoadAndDestroyedOnTheLastRelease) {
    int built = 0;
    ObjectTemplates::Register("Monsters/Bat", [&](Engine::GameObject& root) {
        ++built;
        Engine::GameObject::Create("Body", &root.GetTransform());
    });
    ObjectTemplateReference bat;
    bat.SetAssetPath("Assets/Resources/Monsters/Bat.prefab");
    Load(bat);
    Runtime->RunFrames(3);
    ASSERT_TRUE(bat.IsLoaded());
    std::shared_ptr<Engine::GameObject> templateObject = bat.GetInstance();
    EXPECT_EQ(templateObject->Name(), "Bat");
    EXPECT_FALSE(templateObject->ActiveSelf());
    EXPECT_EQ(templateObject->Children().size(), 1u);
    Engine::Handle<Engine::GameObject> life(templateObject.get());
    // The test's own share is dropped so that the release alone decides whether the object lives;
    // the handle only watches it.
    templateObject.reset();

    bat.Release();
    Runtime->RunFrames(1);
    EXPECT_FALSE(life.IsAlive());
    EXPECT_EQ(built, 1);
}

} // namespace
} // namespace Game
