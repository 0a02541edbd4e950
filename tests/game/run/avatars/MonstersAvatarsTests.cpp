/*
 * Checks the row of monster avatars from event to screen: a type joining the squad takes the next
 * view, loads its picture and then follows the monster's health. The fixture builds a small scene
 * by hand, with a canvas, a row and its avatar views, then initializes a context with the avatars'
 * feature and creates the root controller. Tests dispatch monster and level events or change a
 * monster's model, and read the result from the views. Pictures, health bars and tweens need
 * frames to catch up, so most checks come after a counted number of them.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/tweens/AlphaTweens.h"
#include "framework/context/ContextBase.h"
#include "game/run/avatars/MonsterAvatarController.h"
#include "game/run/avatars/MonsterAvatarView.h"
#include "game/run/avatars/MonstersAvatarsFeature.h"
#include "game/run/avatars/MonstersAvatarsLayoutView.h"
#include "game/run/avatars/MonstersAvatarsRootController.h"
#include "game/run/avatars/MonstersAvatarsService.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/state/MonsterData.h"
#include "game/ui/kit/SimpleLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Game;
using Events::LevelEvents;
using Events::MonsterEvents;

namespace {

// One fewer than the three types that have a picture, so a test can run out of views.
constexpr int ViewCount = 2;

// A context holding the layout with its avatar views and the settings, with the avatars' module
// bound as a composition root would bind it.
class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Initialization waits until the fixture has filled the settings and built the views, then is
    // called by hand.
    Context() { _isAutoInitialize = false; }
    std::shared_ptr<MonstersAvatarsSettings> Settings = std::make_shared<MonstersAvatarsSettings>();
    std::shared_ptr<HealthBarsSettings> HealthBars = std::make_shared<HealthBarsSettings>();
    using ContextBase::RootController;

protected:
    void InstallBindings() override {
        // The feature gets the very instances the fixture edits, so values set there are the ones
        // used.
        BindInstance(Settings);
        BindInstance(HealthBars);
        BindFeature<MonstersAvatarsFeature>();
    }
};

class MonstersAvatarsTest : public ::testing::Test {
protected:
    MonstersAvatarsTest() {
        for (const char* name : {"Cat", "Dog", "Bat"}) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->Name = name;
            // Registered by the path below Resources and without an extension, while the settings
            // hold the full asset path. For Cat, "Assets/Resources/Tests/Avatars/Cat.png" has to
            // lead to "Tests/Avatars/Cat".
            Engine::Resources::Register<Engine::Sprite>(std::string("Tests/Avatars/") + name, sprite);
            AvatarSpriteData data;
            // The name is compared as a std::string because comparing two char pointers would
            // compare addresses, not text.
            data.Type = name == std::string("Cat") ? MonsterType::Cat : name == std::string("Dog") ? MonsterType::Dog : MonsterType::Bat;
            data.Sprite.SetAssetPath(std::string("Assets/Resources/Tests/Avatars/") + name + ".png");
            sprites.push_back(data);
        }
        context->Settings->SetSpriteData(sprites);
        // The tests count on both values: waits of 0.6 s cover the 0.5 s turn to grey, and a bar
        // moving 0.1 per frame needs ten frames from full to empty.
        context->Settings->GreyscaleTransitionDuration = 0.5f;
        context->Settings->HealthChangeSpeed = 0.1f;
        // Red at 0, green at 1.
        context->HealthBars->Gradient =
            Engine::Gradient({{Engine::Color::Red(), 0.0f}, {Engine::Color::Green(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});

        // The whole scene hangs below the context's object and must be complete before
        // Initialize() is called at the end.
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas", &context->GetTransform());
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* row = Engine::GameObject::Create("Avatars", &canvas->GetTransform());
        Engine::RectTransform& rowRect = Engine::RectTransform::Of(*row);
        rowRect.SetSizeDelta({400.0f, 100.0f});
        layout = row->AddComponent<SimpleLayout>();
        layout->_alignment = SimpleLayout::Alignment::Horizontal;
        layout->_childAlignment = Engine::TextAnchor::UpperLeft;
        layout->_rectTransform = &rowRect;
        layout->_spacing = 10.0f;
        row->AddComponent<MonstersAvatarsLayoutView>()->_layout = layout;
        for (int i = 0; i < ViewCount; ++i) {
            Engine::GameObject* avatar = Engine::GameObject::Create("Avatar" + std::to_string(i), &row->GetTransform());
            Engine::RectTransform& avatarRect = Engine::RectTransform::Of(*avatar);
            avatarRect.SetSizeDelta({100.0f, 100.0f});
            // The layout places what is in this list. The list is filled in the same order as
            // views, so views[0] is the leftmost avatar.
            layout->_children.push_back(&avatarRect);
            auto* view = avatar->AddComponent<MonsterAvatarView>();
            view->_avatar = Engine::Handle<Engine::Image>(avatar->AddComponent<Engine::Image>());
            Engine::GameObject* bar = Engine::GameObject::Create("Health", &avatar->GetTransform());
            view->_healthBar = Engine::Handle<Engine::Image>(bar->AddComponent<Engine::Image>());
            views.push_back(view);
        }
        context->Initialize();
        root = context->RootController().CreateController<MonstersAvatarsRootController>();
    }
    // A monster at full health. With the default total of 100, a health of 35 reads as 0.35 on the
    // bar.
    MonsterDataPtr Monster(MonsterType type, float total = 100.0f) {
        auto model = std::make_shared<MonsterModel>(type);
        model->TotalHealth = total;
        model->SetHealth(total);
        return std::make_shared<MonsterData>(type, nullptr, model);
    }
    void Join(const MonsterDataPtr& monster) {
        context->DispatchEvent(MonsterEvents::AddToSquad, monster);
        runtime.RunFrames(3); // the picture loads over a frame or two
    }
    // Adding 0.5 rounds to the nearest frame, since the cast alone would cut off the fraction. At
    // 60 frames a second, 0.6 s becomes 36 frames.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Runtime runtime;
    Context* context = Engine::GameObject::Create("Context")->AddComponent<Context>();
    std::vector<AvatarSpriteData> sprites;
    // Not owned: the views belong to the avatar objects in the scene.
    std::vector<MonsterAvatarView*> views;
    SimpleLayout* layout = nullptr;
    std::shared_ptr<MonstersAvatarsRootController> root;
};

} // namespace

TEST_F(MonstersAvatarsTest, AJoiningTypeGetsTheNextViewWithItsPictureAndAFullGreenBar) {
    for (MonsterAvatarView* view : views) EXPECT_FALSE(view->IsShown());
    Join(Monster(MonsterType::Dog));
    ASSERT_EQ(root->AvatarCount(), 1u);
    EXPECT_TRUE(views[0]->IsShown());
    // An ASSERT, so that a picture that failed to load ends the test here instead of being read
    // through a null pointer.
    ASSERT_NE(views[0]->AvatarSprite(), nullptr);
    EXPECT_EQ(views[0]->AvatarSprite()->Name, "Dog");
    EXPECT_EQ(views[0]->HealthFill(), 1.0f);
    EXPECT_EQ(views[0]->HealthColor(), Engine::Color::Green());
    EXPECT_EQ(views[0]->GrayscaleValue(), 0.0f);
    // A second monster of a type that has its avatar adds none.
    Join(Monster(MonsterType::Dog));
    EXPECT_EQ(root->AvatarCount(), 1u);
    EXPECT_FALSE(views[1]->IsShown());
}

TEST_F(MonstersAvatarsTest, MoreTypesThanViewsLeaveTheExtraTypesWithoutAnAvatar) {
    Join(Monster(MonsterType::Dog));
    Join(Monster(MonsterType::Cat));
    // No view is left for the third type, so the count stays at 2 and a lookup for Bat gives null.
    Join(Monster(MonsterType::Bat));
    EXPECT_EQ(root->AvatarCount(), 2u);
    EXPECT_EQ(root->Avatar(MonsterType::Bat), nullptr);
    // Views are handed out in the order of joining. Cat stands first in the settings but joined
    // second, so it gets the second view.
    EXPECT_EQ(views[1]->AvatarSprite()->Name, "Cat");
}

TEST_F(MonstersAvatarsTest, TheBarFollowsTheHealthAFixedStepPerFrameInTheGradientsColour) {
    MonsterDataPtr dog = Monster(MonsterType::Dog);
    Join(dog);
    dog->Model()->SetHealth(35.0f);
    MonsterAvatarController* avatar = root->Avatar(MonsterType::Dog);
    ASSERT_NE(avatar, nullptr);
    // The target moves as soon as the model changes, before any frame; only the bar takes time to
    // follow.
    EXPECT_FLOAT_EQ(avatar->TargetHealth(), 0.35f);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(views[0]->HealthFill(), 0.9f);
    runtime.RunFrames(6);
    // 0.9 .. 0.4 in steps of 0.1, then the last 0.05 at once.
    EXPECT_NEAR(views[0]->HealthFill(), 0.35f, 1e-5f);
    // At 0.35 the gradient is 35% of the way from red to green, hence 0.65 red and 0.35 green.
    const Engine::Color color = views[0]->HealthColor();
    EXPECT_NEAR(color.r, 0.65f, 1e-3f);
    EXPECT_NEAR(color.g, 0.35f, 1e-3f);
}

TEST_F(MonstersAvatarsTest, AHealShakesOnceAndADeathTurnsTheAvatarGreyUntilARevive) {
    MonsterDataPtr dog = Monster(MonsterType::Dog);
    Join(dog);
    MonsterAvatarController* avatar = root->Avatar(MonsterType::Dog);
    // Damage first, so that there is something to heal. The 12 frames that follow are more than
    // the five the bar needs to fall to 0.5.
    dog->Model()->SetHealth(50.0f);
    RunSeconds(0.2f);
    dog->Model()->SetHealth(100.0f);
    // No frame has run since the heal, so the shake must start within SetHealth() itself.
    EXPECT_TRUE(avatar->IsTweenPlaying());
    // A second heal during the shake does not start another.
    dog->Model()->SetHealth(60.0f);
    dog->Model()->SetHealth(100.0f);
    // One shake plus a small margin. A second shake queued behind the first would still be playing
    // now.
    RunSeconds(MonsterAvatarView::ShakeDuration + 0.05f);
    EXPECT_FALSE(avatar->IsTweenPlaying());

    dog->Model()->SetHealth(0.0f);
    RunSeconds(0.6f);
    EXPECT_EQ(views[0]->GrayscaleValue(), 1.0f);
    context->DispatchEvent(LevelEvents::Revive);
    // Grey for an instant, then back to colour.
    runtime.RunFrame();
    // One frame is a thirtieth of the 0.5 s transition, so the avatar must still be almost fully
    // grey. A much lower value would mean the revive had skipped the grey start.
    EXPECT_GT(views[0]->GrayscaleValue(), 0.9f);
    RunSeconds(0.6f);
    EXPECT_EQ(views[0]->GrayscaleValue(), 0.0f);
}

TEST_F(MonstersAvatarsTest, ARestartDropsTheAvatarsAndSwitchingTheSetOffGivesThePicturesBack) {
    Join(Monster(MonsterType::Dog));
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(root->AvatarCount(), 0u);
    EXPECT_FALSE(views[0]->IsShown());
    // The restart freed the first view, so the next type to join takes it again, with its own
    // picture in place of the old one.
    Join(Monster(MonsterType::Cat));
    EXPECT_EQ(views[0]->AvatarSprite()->Name, "Cat");

    root->SetActive(false);
    EXPECT_EQ(root->AvatarCount(), 0u);
    // Being hidden is not enough: the view must let go of the sprite, and the service must no
    // longer report it as loaded.
    EXPECT_EQ(views[0]->AvatarSprite(), nullptr);
    EXPECT_FALSE(context->GetInstance<MonstersAvatarsService>()->IsLoaded(MonsterType::Cat));
    // Switched off it hears nothing.
    Join(Monster(MonsterType::Bat));
    EXPECT_EQ(root->AvatarCount(), 0u);
    root->SetActive(true);
    Join(Monster(MonsterType::Bat));
    // A count of 1 shows that the Cat dropped by the switch is not brought back; only a monster
    // joining from now on gets an avatar.
    EXPECT_EQ(root->AvatarCount(), 1u);
}

TEST_F(MonstersAvatarsTest, AnAvatarShowsAndHidesThroughTheKitsTweensAndTheRowPlacesTheShownOnes) {
    // Avatar 0 fades in and out over half a second.
    Engine::GameObject& object = views[0]->GetGameObject();
    // Only the first view gets a tween. The second has none, so one test covers both the gradual
    // and the immediate way of showing and hiding.
    auto* group = object.AddComponent<Engine::CanvasGroup>();
    auto* fade = object.AddComponent<Corvane::Animation::TweenCanvasAlpha>();
    fade->SetTarget(group);
    fade->SetValue(0.0f, 1.0f);
    fade->SetTimings(0.5f, 0.0f);
    views[0]->_canvasGroup = group;
    views[0]->_showTween = fade;
    EXPECT_FALSE(views[0]->IsVisible);

    Join(Monster(MonsterType::Dog));
    // Join() has run three frames, 0.05 s of the 0.5 s fade. The view already counts as visible,
    // but it is still showing and takes no input yet.
    EXPECT_TRUE(views[0]->IsVisible);
    EXPECT_TRUE(views[0]->IsShowing());
    EXPECT_FALSE(views[0]->IsInteractable);
    RunSeconds(0.6f);
    EXPECT_FALSE(views[0]->IsShowing());
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-4f);

    Join(Monster(MonsterType::Cat));
    Engine::Vector3 first[4], second[4], row[4];
    views[0]->GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners(first);
    views[1]->GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners(second);
    layout->_rectTransform->GetWorldCorners(row);
    // From the row's left edge, 100 wide and 10 apart.
    EXPECT_NEAR(first[0].x - row[0].x, 0.0f, 1e-3f);
    // The first avatar's width of 100 plus the spacing of 10 puts the second at 110. Measuring
    // from the row's own corner keeps the canvas position out of the check.
    EXPECT_NEAR(second[0].x - row[0].x, 110.0f, 1e-3f);
    EXPECT_NEAR(first[0].y, second[0].y, 1e-3f);

    // A restart plays the show backwards, then the avatar is off screen.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_TRUE(views[0]->IsHiding());
    // A view that is fading out still counts as shown. That ends only when the reversed 0.5 s fade
    // is over, which the 36 frames below cover.
    EXPECT_TRUE(views[0]->IsShown());
    RunSeconds(0.6f);
    EXPECT_FALSE(views[0]->IsHiding());
    EXPECT_FALSE(views[0]->IsShown());
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-4f);
    // The untweened avatar went at once.
    EXPECT_FALSE(views[1]->IsShown());
}
