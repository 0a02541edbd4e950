// The hat catalogue and the characters in the whole game, headless: a fresh data folder wears
// the always-equipped hat and the first character; a stored choice of hat and character is
// worn on the next start.
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/run/hero/CharacterView.h"
#include "game/run/hero/HeroView.h"
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

using namespace RunnerTests;

namespace {

Engine::Json Prefs(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "preferences.json");
    std::stringstream text;
    text << in.rdbuf();
    return Engine::Json::parse(text.str())["entries"];
}

// The stored document under the key; null when there is none.
Engine::Json Stored(const std::filesystem::path& dataDir, const char* key) {
    const Engine::Json entries = Prefs(dataDir);
    if (!entries.contains(key)) return nullptr;
    return Engine::Json::parse(entries[key]["string"].get<std::string>());
}

// The names of the objects under the worn character's hat root, as the scene holds them now;
// empty while there is no hero or character.
std::vector<std::string> OnTheHead() {
    std::vector<std::string> names;
    for (int s = 0; s < Engine::SceneManager::SceneCount(); ++s)
        for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(s)->GetRootGameObjects()) {
            auto* hero = root->GetComponentInChildren<Game::HeroView>(true);
            if (!hero) continue;
            Game::CharacterView* character = hero->CharacterView.Get();
            Engine::Transform* hatRoot = character ? character->HatRootTransform() : nullptr;
            if (!hatRoot) continue;
            for (int i = 0; i < hatRoot->ChildCount(); ++i) names.push_back(hatRoot->GetChild(i)->GetGameObject().Name());
            return names;
        }
    return {"no hero with a character"};
}

int State(const Engine::Json& shop, int bundle, int skin) { return shop["_bundles"][bundle]["_skins"][skin]["State"].get<int>(); }

} // namespace

TEST(HatsAndCharactersInTheGame, AFreshStartWearsTheFirstHatAndCharacterAndAStoredChoiceIsWornNextTime) {
    DataFolder data("hats");
    {
        Engine::LogCapture log;
        std::vector<std::string> onTheHead;
        const GameRun run = RunGame({"--levels", "2", "--seed", "1", "--input", "bot", "--data-dir", data.Text()},
                                    [&onTheHead](int) {
                                        onTheHead = OnTheHead();
                                        return Scripted::Win;
                                    });
        ASSERT_EQ(run.ExitCode, 0);
        EXPECT_EQ(onTheHead, std::vector<std::string>{"Cap_3D(Clone)"});
        ASSERT_EQ(run.Lines.size(), 3u);
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[SkinShopStateController] Hat catalogue loaded: 16 hats, worn: Cap"));
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[CharactersController] CharacterSet Boy(Clone)"));
    }
    // The catalogue was saved at each next level: the first common hat worn, the other common
    // hats locked, the premium ones for sale.
    const Engine::Json shop = Stored(data.Path, "SkinShopModel");
    ASSERT_TRUE(shop.is_object());
    ASSERT_EQ(shop["_bundles"].size(), 2u);
    EXPECT_EQ(State(shop, 0, 0), 3);
    for (int i = 1; i < 12; ++i) EXPECT_EQ(State(shop, 0, i), 0) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(State(shop, 1, i), 1) << i;
    EXPECT_EQ(shop["_lastUnlockedSkinIndex"], 0);
    // Nobody chose a character: the roster is not written until one is.
    EXPECT_TRUE(Stored(data.Path, "CharactersModel").is_null());

    // The player owns the top hat (common 10) and wears it, and has chosen the second character.
    Engine::Json changed = shop;
    changed["_bundles"][0]["_skins"][10]["State"] = 3;
    Engine::PlayerPrefs::SetDataDirectory(data.Path);
    Engine::PlayerPrefs::SetString("SkinShopModel", changed.dump());
    Engine::PlayerPrefs::SetString("CharactersModel",
                                   R"({"_skinStates":[],"_skins":[{"Index":0,"AdsCounter":0,"State":0},{"Index":1,"AdsCounter":0,"State":2}],"ActiveSkinIndex":1})");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    Engine::PlayerPrefs::SetDataDirectory({});
    {
        Engine::LogCapture log;
        // The arena's plan is asked while the level plays: look at the hero's head then.
        std::vector<std::string> onTheHead;
        const GameRun run = RunGame({"--levels", "1", "--seed", "1", "--input", "bot", "--data-dir", data.Text()},
                                    [&onTheHead](int) {
                                        onTheHead = OnTheHead();
                                        return Scripted::Win;
                                    });
        ASSERT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, "worn: TopHat"));
        EXPECT_EQ(onTheHead, std::vector<std::string>{"TopHat_3D(Clone)"});
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[CharactersController] CharacterSet Girl(Clone)"));
    }
    const Engine::Json again = Stored(data.Path, "SkinShopModel");
    EXPECT_EQ(State(again, 0, 10), 3);
    EXPECT_EQ(State(again, 0, 0), 2); // the always-equipped hat stays owned while another is worn
}
