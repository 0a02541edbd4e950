// The monster popups in the game as it is built: "MonsterUnlock" asked through the popups
// manager stands its three monsters in the popup, and a restart (which clears the popups) leaves
// no preview monster behind and saves the monster state.
#include "engine/reflect/AnyRef.h"
#include "framework/popups/IPopupsManager.h"
#include "game/content/monsters_sprites/RigPictureView.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/state/MonstersStateModel.h"
#include "game/ui/popups/monsters/MonsterUnlockPopupView.h"
#include "tests/game/content/level/RunningGame.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class MonsterPopupsInMainTest : public RunningGame::Fixture {
protected:
    MonsterPopupsInMainTest() : Fixture("monster_popups") {}
};

TEST_F(MonsterPopupsInMainTest, ARestartClearsTheUnlockPopupWithItsMonstersAndSavesTheMonsterState) {
    Engine::LogCapture log;
    GameContext& context = Start([](LevelsSettings&) {});
    auto monsters = context.GetInstance<MonstersService>();
    auto popups = context.GetInstance<Corvane::Popups::IPopupsManager>();
    const MonsterType type = monsters->GetNextLockedMonster();
    ASSERT_NE(type, MonsterType::Unknown);
    popups->ShowPopup(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(type, false)));
    MonsterUnlockPopupView* view = context.GetGameObject().GetComponentInChildren<MonsterUnlockPopupView>(true);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 300 && view->PreviewContainer()->ChildCount() < 3; ++i) runtime.RunFrame();
    ASSERT_EQ(view->PreviewContainer()->ChildCount(), 3);
    runtime.RunFrames(4);
    EXPECT_EQ(view->GetGameObject().GetComponentInChildren<RigPictureView>()->DrawnRigs(), 3);

    // Declining the paid unlock leaves it Unlocked; a new one is asked, then the level restarts.
    view->CancelClicked.Invoke();
    EXPECT_EQ(monsters->GetMonsterState(type), MonsterProgressState::Unlocked);
    EXPECT_EQ(view->PreviewContainer()->ChildCount(), 0);
    const MonsterType next = monsters->GetNextLockedMonster();
    popups->ShowPopup(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(next, true)));
    for (int i = 0; i < 300 && view->PreviewContainer()->ChildCount() < 3; ++i) runtime.RunFrame();
    ASSERT_EQ(view->PreviewContainer()->ChildCount(), 3);
    // A usage counter stays in memory until the next save: the popup's clear writes it.
    for (int i = 0; i < 7; ++i) monsters->IncreaseBossCounter(next);
    const auto stored = [] { return Engine::PlayerPrefs::GetString(MonstersStateModel::MonstersStateKey); };
    EXPECT_EQ(stored().find("\"BossCounter\":7"), std::string::npos);
    context.DispatchEvent(Events::LevelEvents::Restart);
    runtime.RunFrames(2);
    EXPECT_EQ(view->PreviewContainer()->ChildCount(), 0);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_NE(stored().find("\"BossCounter\":7"), std::string::npos);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

} // namespace
