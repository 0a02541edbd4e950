/*
 * Checks the path rules of a sprite reference and what a failed load reports. The path test needs
 * no runtime, since paths are worked out from the stored string; the load test starts coroutines
 * on a host object and runs frames so that a request can fail. Failure shows in the reference
 * staying unloaded and in the captured error log.
 */
#include "game/shell/assets/SpriteReference.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

TEST(AssetReferenceTest, LoadPathDropsThePrefixAtTheStartAndTheExtensionAtTheEnd) {
    struct Case {
        const char* Stored;
        const char* Path;
        const char* Name;
    };
    // Each row isolates one rule. The prefix is cut only at the start, so
    // Hats/Assets/Resources/Cap.png keeps it, and only the last extension goes, so Cap.png.png
    // gives Cap.png. The dot in the folder name My.Hats does not count as an extension.
    for (const Case& c : {Case{"Assets/Resources/Hats/Cap.png", "Hats/Cap", "Cap"},
                          Case{"Assets/Resources/My.Hats/Cap.png", "My.Hats/Cap", "Cap"},
                          Case{"Assets/Resources/Hats/Cap", "Hats/Cap", "Cap"},
                          Case{"Assets/Resources/Hats/Cap.png.png", "Hats/Cap.png", "Cap.png"},
                          Case{"Hats/Assets/Resources/Cap.png", "Hats/Assets/Resources/Cap", "Cap"},
                          Case{"Assets/Resources/png/Cap.png", "png/Cap", "Cap"}}) {
        SpriteReference reference;
        reference.SetAssetPath(c.Stored);
        EXPECT_EQ(reference.GetAssetPath(), std::optional<std::string>(c.Path)) << c.Stored;
        EXPECT_EQ(reference.AssetName(), c.Name) << c.Stored;
        EXPECT_TRUE(reference.IsValid());
    }
    SpriteReference empty("guid");
    EXPECT_EQ(empty.GetAssetPath(), std::nullopt);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.AssetGUID(), "guid");
}

struct Host : Engine::Behaviour<Host> {};

class SpriteLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::Reset();
        Runtime = std::make_unique<Engine::Runtime>();
        HostObject = Engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        Runtime.reset();
        Engine::Resources::Reset();
    }
    Engine::RoutineHandle Load(ILoadableAsset& asset) { return HostObject->StartCoroutine(asset.LoadAsync()); }

    std::unique_ptr<Engine::Runtime> Runtime;
    Host* HostObject = nullptr;
    Engine::LogCapture Log;
};

TEST_F(SpriteLoadTest, AMissingAssetLogsAndStaysUnloaded) {
    SpriteReference missing;
    missing.SetAssetPath("Assets/Resources/Hats/Missing.png");
    Load(missing);
    // The second load of the same missing asset starts before a frame has run, and must not leave
    // the reference loaded either.
    Load(missing);
    Runtime->RunFrames(3);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Failed to load asset reference: Missing at path: Hats/Missing."));
    EXPECT_EQ(missing.GetInstance(), nullptr);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Asset reference Missing of type Sprite is not loaded."));

    SpriteReference unnamed;
    // With no path set the load fails before a frame is run, and the message has its name and path
    // parts empty.
    Load(unnamed);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Failed to load asset reference:  at path: ."));
}

} // namespace
} // namespace Game
