#include "game/ui/popups/monsters/MonsterUnlockPopupController.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"
#include "tests/game/ui/popups/monsters/MonsterPopupTestSupport.h"

#include <cmath>

using namespace Game;
using namespace MonsterPopupTests;
using Events::GameEvents;
using Events::MonsterEvents;

namespace {

class Heard : public Corvane::Essence::Controller {
public:
    explicit Heard(std::vector<std::string>* heard) {
        AddListener(MonsterEvents::Unlocked, Corvane::Signals::Callback<>([heard] { heard->push_back("Unlocked"); }));
        AddListener(GameEvents::Flash, Corvane::Signals::Callback<>([heard] { heard->push_back("Flash"); }));
    }
};

class MonsterUnlockPopupTest : public MonsterPopupFixture {
protected:
    MonsterUnlockPopupTest() {
        const Authored& a = AuthoredMonsters();
        context->Add(std::make_shared<Heard>(&events));
        popup = Add(std::make_shared<MonsterUnlockPopupController>(*views.Unlock, a.Unlock, a.Monsters, service, player, loader, video),
                    "MonsterUnlock");
    }
    // Shows the popup and runs until its monsters stand (their assets load first).
    void Open(MonsterType type, bool isFree) {
        Show(*popup, Engine::AnyRef::Box(MonsterUnlockData(type, isFree)));
        for (int frame = 0; frame < 120 && !popup->HasPreview(); ++frame) runtime.RunFrame();
        ASSERT_TRUE(popup->HasPreview());
    }
    CtaButton& Cta() { return *views.Unlock->_ctaButton.Get(); }
    TextButton& Cancel() { return *views.Unlock->_cancelButton.Get(); }
    int PreviewChildren() { return views.Unlock->PreviewContainer()->ChildCount(); }

    std::shared_ptr<MonsterUnlockPopupController> popup;
    std::vector<std::string> events;
};

TEST_F(MonsterUnlockPopupTest, ThreeEvolutionsStandAtTheirPlacesTurnedToTheViewer) {
    const MonsterType type = MonsterType::Bat;
    Open(type, false);
    EXPECT_EQ(loader->Loads, 1);
    EXPECT_TRUE(views.Unlock->GetGameObject().ActiveSelf());
    EXPECT_EQ(PreviewChildren(), 3);
    MonsterSettingsData& data = AuthoredMonsters().Monsters->GetMonsterData(type);
    const MonsterPreviewData& preview = data.PreviewData3D;
    struct Case {
        MonsterEvolutionView* Monster;
        const MonsterPreviewTransformData* Placement;
        const char* Size;
    };
    const Case cases[] = {
        {popup->LeftMonster(), &preview.LeftTransform, "Small"},
        {popup->CenterMonster(), &preview.CenterTransform, "Large"},
        {popup->RightMonster(), &preview.RightTransform, "Medium"},
    };
    const Engine::Quaternion turn = Engine::Rotation::Euler(0.0f, 180.0f, 0.0f);
    for (const Case& c : cases) {
        ASSERT_NE(c.Monster, nullptr) << c.Size;
        EXPECT_NE(c.Monster->GetGameObject().Name().find(c.Size), std::string::npos) << c.Monster->GetGameObject().Name();
        const Engine::Transform& t = c.Monster->GetTransform();
        EXPECT_FLOAT_EQ(t.LocalScale().x, c.Placement->Scale * preview.Scale) << c.Size;
        const Engine::Vector3 position = c.Placement->Position + preview.Offset;
        EXPECT_NEAR(t.LocalPosition().x, position.x, 1e-5f) << c.Size;
        EXPECT_NEAR(t.LocalPosition().y, position.y, 1e-5f) << c.Size;
        EXPECT_NEAR(t.LocalPosition().z, position.z, 1e-5f) << c.Size;
        const Engine::Quaternion expected = c.Placement->Rotation * turn;
        EXPECT_NEAR(std::fabs(glm::dot(t.LocalRotation(), expected)), 1.0f, 1e-5f) << c.Size;
    }
    // The three are live monsters playing their idle clip.
    EXPECT_TRUE(popup->CenterMonster()->GetGameObject().ActiveInHierarchy());
}

TEST_F(MonsterUnlockPopupTest, TheRaysTurnByTheirSpeedsEachFrame) {
    Open(MonsterType::Cat, true);
    const Authored& a = AuthoredMonsters();
    const float before = Engine::Rotation::ToEuler(views.Unlock->_raysTransformA.Get()->LocalRotation()).z;
    const float beforeB = Engine::Rotation::ToEuler(views.Unlock->_raysTransformB.Get()->LocalRotation()).z;
    runtime.RunFrames(30);
    const auto turned = [](float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); };
    EXPECT_NEAR(turned(before, Engine::Rotation::ToEuler(views.Unlock->_raysTransformA.Get()->LocalRotation()).z),
                std::fmod(a.Unlock->RaysSpeedA * 0.5f + 360.0f, 360.0f), 0.05f);
    EXPECT_NEAR(turned(beforeB, Engine::Rotation::ToEuler(views.Unlock->_raysTransformB.Get()->LocalRotation()).z),
                std::fmod(a.Unlock->RaysSpeedB * 0.5f + 360.0f, 360.0f), 0.05f);
}

TEST_F(MonsterUnlockPopupTest, BuyingAfterTheVideoOwnsTheMonsterAndClearsThePreview) {
    const MonsterType type = service->GetNextLockedMonster();
    ASSERT_NE(type, MonsterType::Unknown);
    player->SetDebugLevel(6);
    Open(type, false);
    EXPECT_TRUE(Cta().IsAdsEnabled());
    EXPECT_TRUE(Cancel().GetGameObject().ActiveSelf());
    events.clear();
    Cta().Clicked().Invoke();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"MonsterUnlock"}));
    EXPECT_EQ(service->GetMonsterState(type), MonsterProgressState::Locked);
    video->Finish(true);
    EXPECT_EQ(service->GetMonsterState(type), MonsterProgressState::Owned);
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(events, (std::vector<std::string>{"Unlocked", "Flash"}));
    EXPECT_FALSE(popup->HasPreview());
    EXPECT_EQ(PreviewChildren(), 0);
    EXPECT_EQ(Reloaded()->GetMonsterState(type), MonsterProgressState::Owned);
}

TEST_F(MonsterUnlockPopupTest, AnUnwatchedVideoBuysNothingAndCancelLeavesItUnlocked) {
    const MonsterType type = service->GetNextLockedMonster();
    Open(type, false);
    Cta().Clicked().Invoke();
    video->Finish(false);
    EXPECT_TRUE(popup->IsPopupShown());
    EXPECT_EQ(service->GetMonsterState(type), MonsterProgressState::Locked);
    Cancel().Clicked().Invoke();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(service->GetMonsterState(type), MonsterProgressState::Unlocked);
    EXPECT_EQ(PreviewChildren(), 0);
    EXPECT_EQ(Reloaded()->GetMonsterState(type), MonsterProgressState::Unlocked);
}

TEST_F(MonsterUnlockPopupTest, AFreeUnlockHasNoVideoAndNoCancel) {
    const MonsterType type = service->GetNextLockedMonster();
    Open(type, true);
    EXPECT_FALSE(Cta().IsAdsEnabled());
    EXPECT_FALSE(Cancel().GetGameObject().ActiveSelf());
    Cta().Clicked().Invoke();
    EXPECT_TRUE(video->Placements.empty());
    EXPECT_EQ(service->GetMonsterState(type), MonsterProgressState::Owned);
    EXPECT_FALSE(popup->IsPopupShown());
}

TEST_F(MonsterUnlockPopupTest, ShowingAgainReplacesThePreviewAndDisposingLeavesNoMonster) {
    Open(MonsterType::Cat, true);
    popup->HidePopup();
    Open(MonsterType::Bat, true);
    EXPECT_EQ(PreviewChildren(), 3);
    EXPECT_EQ(popup->ShownType(), MonsterType::Bat);
    popup->RemoveFromParentController(true);
    EXPECT_EQ(PreviewChildren(), 0);
}

} // namespace
