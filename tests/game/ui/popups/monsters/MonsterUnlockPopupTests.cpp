/*
 * Opens the monster unlock popup and follows it from the loading of its three monsters to the
 * purchase or refusal that closes it. A test opens it with a monster type and a free flag, waits
 * until the preview stands, and presses buttons through their Clicked signals. A paid press hands
 * over to the test's video object, and the flow goes on only when the test calls Finish with the
 * outcome. Results are read from the service, the view, the heard events and, for the picture,
 * from the drawn pixels.
 */
#include "game/ui/popups/monsters/MonsterUnlockPopupController.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/RigRenderer.h"
#include "game/content/monsters_sprites/RigPictureView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"
#include "tests/game/ui/popups/monsters/MonsterPopupTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace Game;
using namespace MonsterPopupTests;
using Events::GameEvents;
using Events::MonsterEvents;

namespace {

// Notes two events by name in the order they are sent. The list belongs to the fixture and is held
// by raw pointer, so it has to outlive the listening.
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
        // The loop stops as soon as the preview exists; 120 frames is the limit, so a load that
        // never ends fails the assertion below instead of hanging. That assertion leaves only this
        // helper, and the calling test runs on after it.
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
    // One load of the type's assets serves all three evolutions.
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
    // The sizes do not rise from left to right: the largest takes the centre, with the small one
    // on its left and the medium one on its right.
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
        // The preview's scale multiplies only the size: a placement scale of 1.2 under a preview
        // scale of 0.5 stands at 0.6. The position is shifted by Offset and not scaled.
        EXPECT_FLOAT_EQ(t.LocalScale().x, c.Placement->Scale * preview.Scale) << c.Size;
        const Engine::Vector3 position = c.Placement->Position + preview.Offset;
        EXPECT_NEAR(t.LocalPosition().x, position.x, 1e-5f) << c.Size;
        EXPECT_NEAR(t.LocalPosition().y, position.y, 1e-5f) << c.Size;
        EXPECT_NEAR(t.LocalPosition().z, position.z, 1e-5f) << c.Size;
        // The half turn is the right-hand factor, so it acts first, in the monster's own space,
        // and the placement's rotation follows.
        const Engine::Quaternion expected = c.Placement->Rotation * turn;
        // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1
        // counts as equal.
        EXPECT_NEAR(std::fabs(glm::dot(t.LocalRotation(), expected)), 1.0f, 1e-5f) << c.Size;
    }
    // The three are live monsters playing their idle clip.
    EXPECT_TRUE(popup->CenterMonster()->GetGameObject().ActiveInHierarchy());
}

TEST_F(MonsterUnlockPopupTest, ThePopupsPictureShowsTheThreeMonstersLeftCentreAndRight) {
    const MonsterType type = MonsterType::Cat;
    Open(type, true);
    runtime.RunFrames(2);
    auto* picture = views.Unlock->GetGameObject().GetComponentInChildren<RigPictureView>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->DrawnRigs(), 3);
    // Drawn into the popup only: the 3D pass does not draw them behind the interface.
    EXPECT_FALSE(popup->CenterMonster()->GetGameObject().GetComponentInChildren<RigRenderer>()->IsEnabled());
    const auto& sprite = picture->_image.Get()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    const Engine::Texture2D& texture = *sprite->Texture;
    const Engine::Color body = FindMonsterLook(type)->Palette.Body;
    // Body-coloured pixels (lit or shaded) in each third of the picture's middle band.
    int thirds[3] = {0, 0, 0};
    for (int y = texture.Height() / 4; y < texture.Height() * 3 / 4; ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            const Engine::Color p = texture.GetPixel(x, y);
            if (p.a <= 0.0f) continue;
            // Brightness relative to the body colour, taken from the channel sums. For a body of
            // (0.8, 0.4, 0.2), a pixel (0.6, 0.3, 0.15) gives 0.75 and each channel fits. A grey
            // of the same sum, 0.35 in each channel, also gives 0.75 but misses red by 0.25 and is
            // not counted.
            const float k = (p.r + p.g + p.b) / (body.r + body.g + body.b);
            if (k > 0.5f && k < 1.05f && std::fabs(p.r - body.r * k) < 0.04f && std::fabs(p.g - body.g * k) < 0.04f &&
                std::fabs(p.b - body.b * k) < 0.04f)
                ++thirds[std::min(2, x * 3 / texture.Width())];
        }
    for (int third : thirds) EXPECT_GT(third, 200) << thirds[0] << " " << thirds[1] << " " << thirds[2];
    // The largest stands in the centre.
    EXPECT_GT(thirds[1], thirds[0]);
    EXPECT_GT(thirds[1], thirds[2]);
}

TEST_F(MonsterUnlockPopupTest, TheRaysTurnByTheirSpeedsEachFrame) {
    Open(MonsterType::Cat, true);
    const Authored& a = AuthoredMonsters();
    const float before = Engine::Rotation::ToEuler(views.Unlock->_raysTransformA.Get()->LocalRotation()).z;
    const float beforeB = Engine::Rotation::ToEuler(views.Unlock->_raysTransformB.Get()->LocalRotation()).z;
    runtime.RunFrames(30);
    // Adding 720 keeps the difference positive before the wrap: from 350 to 10 gives 380, so a
    // turn of 20 degrees.
    const auto turned = [](float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); };
    // Thirty frames are half a second, hence the 0.5. A negative speed is wrapped the same way as
    // the measured turn: -30 gives -15, compared as 345.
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
    // Cleared after opening, so the list compared below holds only what the purchase sends.
    events.clear();
    Cta().Clicked().Invoke();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"MonsterUnlock"}));
    // The press only asks for the video; the state must not change before the outcome is known.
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
    // Refusing does not lose the monster: it goes from Locked to Unlocked, the state in which the
    // collection popup offers it.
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
    // With no video to wait for, the press itself makes the monster owned and closes the popup,
    // without a call to Finish.
    Cta().Clicked().Invoke();
    EXPECT_TRUE(video->Placements.empty());
    EXPECT_EQ(service->GetMonsterState(type), MonsterProgressState::Owned);
    EXPECT_FALSE(popup->IsPopupShown());
}

TEST_F(MonsterUnlockPopupTest, ShowingAgainReplacesThePreviewAndDisposingLeavesNoMonster) {
    Open(MonsterType::Cat, true);
    popup->HidePopup();
    Open(MonsterType::Bat, true);
    // Three and not six: nothing of the Cat's preview may remain beside the Bat's.
    EXPECT_EQ(PreviewChildren(), 3);
    EXPECT_EQ(popup->ShownType(), MonsterType::Bat);
    // The popup is still shown here, so removal has to clear the monsters without a HidePopup
    // before it.
    popup->RemoveFromParentController(true);
    EXPECT_EQ(PreviewChildren(), 0);
}

} // namespace
