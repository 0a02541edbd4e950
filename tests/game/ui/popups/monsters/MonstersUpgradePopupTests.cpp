/*
 * Runs the evolution popup shown before a battle with a squad made by hand, and checks when an
 * evolution is free, when it costs a video and which events go out. Opening sends UpgradeStart, a
 * granted evolution sends Upgrade and then EvolveButtonPressed, and leaving sends
 * UpgradeCompleted. The popup controller itself remembers whether the free evolution was used, so
 * it stays used over later showings and is there again only with a new controller. The recorder's
 * list shows both what was sent and in what order.
 */
#include "game/ui/popups/monsters/MonstersUpgradePopupController.h"

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/content/popups/MonsterPopupsContent.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/state/MonsterData.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/SimpleButton.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

#include <algorithm>
#include <optional>

using namespace Game;
using namespace PopupTests;
using Events::GameEvents;
using Events::MonsterEvents;

namespace {

// Hears what the evolution popup sends, in order.
class UpgradeRecorder : public Corvane::Essence::Controller {
public:
    explicit UpgradeRecorder(std::vector<std::string>* heard) {
        // The callbacks keep copies of both pointers. The names are string literals, so they stay
        // valid after the constructor has returned.
        const auto add = [this, heard](const Corvane::Essence::CorvaneEvent<>& event, const char* name) {
            AddListener(event, Corvane::Signals::Callback<>([heard, name] { heard->push_back(name); }));
        };
        add(MonsterEvents::UpgradeStart, "UpgradeStart");
        add(MonsterEvents::Upgrade, "Upgrade");
        add(GameEvents::EvolveButtonPressed, "EvolveButtonPressed");
        add(MonsterEvents::UpgradeCompleted, "UpgradeCompleted");
    }
};

class MonstersUpgradePopupTest : public PopupFixture {
protected:
    MonstersUpgradePopupTest() {
        view = &MonsterPopupsContent::BuildUpgrade(canvas->GetTransform());
        context->Add(std::make_shared<UpgradeRecorder>(&events));
        popup = Add(std::make_shared<MonstersUpgradePopupController>(*view, model, player, video, answers), "MonstersUpgrade");
        // One small monster can still grow, so the evolve button is on unless a test sets another
        // squad.
        SetSquad({MonsterSize::Small});
    }
    // Replaces the whole squad, so an empty list leaves no monsters. Tests call it before Open,
    // and the button's state is read after that showing.
    void SetSquad(std::vector<MonsterSize> sizes) {
        model->SquadMonsters.clear();
        for (MonsterSize size : sizes) {
            auto monster = std::make_shared<MonsterModel>(MonsterType::Bat);
            monster->Size = size;
            model->SquadMonsters.push_back(std::make_shared<MonsterData>(MonsterType::Bat, nullptr, monster));
        }
    }
    void Open() {
        Show(*popup);
        runtime.RunFrame();
    }
    void ClickEvolve() {
        // As a tap would: a button switched off takes no press.
        if (Evolve().IsInteractable) Evolve().Clicked().Invoke();
    }
    void Fight() { view->_buttonFight.Get()->Clicked().Invoke(); }
    SimpleCtaButton& Evolve() { return *view->_evolveButton.Get(); }
    bool VideoIcon() { return view->_videoIcon.Get()->ActiveSelf(); }
    float Material(const char* name) { return view->_evolveButtonImage.Get()->MaterialFloat(name, -1.0f); }

    std::shared_ptr<PlayerStateData> player = std::make_shared<PlayerStateData>();
    MonstersUpgradePopupView* view = nullptr;
    std::shared_ptr<MonstersUpgradePopupController> popup;
    std::vector<std::string> events;
};

TEST_F(MonstersUpgradePopupTest, TheFirstLevelsFirstEvolutionIsFreeOncePerRun) {
    // Levels count from zero here: 0 is the first level and 1 the second.
    player->SetDebugLevel(0);
    Open();
    EXPECT_FALSE(VideoIcon());
    EXPECT_FALSE(Evolve().IsAdsEnabled());
    ClickEvolve();
    EXPECT_TRUE(video->Placements.empty());
    // The first entry comes from opening the popup, the other two from the press.
    EXPECT_EQ(events, (std::vector<std::string>{"UpgradeStart", "Upgrade", "EvolveButtonPressed"}));
    // Used: the button stays off for this showing even though the squad could still grow.
    EXPECT_FALSE(Evolve().IsInteractable);
    // ClickEvolve finds the button off and sends nothing, so the count stays at three.
    ClickEvolve();
    EXPECT_EQ(events.size(), 3u);
    Fight();
    runtime.RunFrames(30);
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(events.back(), "UpgradeCompleted");

    // The next showing, on the first level still, asks for a video.
    events.clear();
    Open();
    EXPECT_TRUE(VideoIcon());
    EXPECT_TRUE(Evolve().IsInteractable);
    ClickEvolve();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"UpgradeBeforeBattle"}));
    // Only the opening has been heard so far: the evolution is held back until the video's outcome
    // is known.
    EXPECT_EQ(events, (std::vector<std::string>{"UpgradeStart"}));
    video->Finish(true);
    EXPECT_EQ(events, (std::vector<std::string>{"UpgradeStart", "Upgrade", "EvolveButtonPressed"}));
    // A paid evolution leaves the button on while the squad can grow.
    EXPECT_TRUE(Evolve().IsInteractable);
}

TEST_F(MonstersUpgradePopupTest, LeavingByFightKeepsTheFreeEvolutionAndLaterLevelsPay) {
    player->SetDebugLevel(0);
    Open();
    Fight();
    runtime.RunFrames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"UpgradeStart", "UpgradeCompleted"}));
    // The free evolution is used up by evolving, not by showing the popup, so the next showing on
    // the first level has no video icon either.
    EXPECT_TRUE(popup->IsFirstTime());
    Open();
    EXPECT_FALSE(VideoIcon());
    popup->HidePopup();

    // From the second level on a video is always due, also before the free one was used.
    player->SetDebugLevel(1);
    Open();
    EXPECT_TRUE(VideoIcon());
    ClickEvolve();
    video->Finish(false);
    // The list is not cleared between the showings, so this covers the whole test: neither leaving
    // by Fight nor the unwatched video may send Upgrade.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Upgrade"), 0);
    // An unwatched video does not use up the free evolution.
    EXPECT_TRUE(popup->IsFirstTime());
}

TEST_F(MonstersUpgradePopupTest, TheButtonIsGreyedAndBrightenedWhenNoMonsterCanGrow) {
    struct Case {
        std::vector<MonsterSize> Squad;
        bool Enabled;
    };
    // One monster below Large is enough to turn the button on; an empty squad has none that can
    // grow and counts like a fully grown one.
    const Case cases[] = {
        {{MonsterSize::Large, MonsterSize::Large}, false},
        {{}, false},
        {{MonsterSize::Large, MonsterSize::Medium}, true},
    };
    // Past the first level, so the free evolution plays no part in these cases.
    player->SetDebugLevel(4);
    for (const Case& c : cases) {
        SetSquad(c.Squad);
        Open();
        EXPECT_EQ(Evolve().IsInteractable, c.Enabled);
        EXPECT_FLOAT_EQ(Material("Grayscale"), c.Enabled ? 0.0f : 1.0f);
        // Enabled is drawn in its own colours: the UI multiplies by Brightness.
        EXPECT_FLOAT_EQ(Material("Brightness"), c.Enabled ? 1.0f : MonstersUpgradePopupView::ButtonBrightness);
        popup->HidePopup();
    }
}

TEST_F(MonstersUpgradePopupTest, HeadlessAnswersEvolveWhereTheyCanAndAlwaysFight) {
    struct Case {
        int Level;
        StandInAnswer Answer;
        std::optional<bool> Video; // the video's outcome where one is asked
        std::vector<std::string> Events;
    };
    // An empty Video means that none may be asked for: on level 0 because the evolution is free,
    // with Decline because none is wanted. On level 2 an accepted evolution asks once, and a false
    // outcome leaves only UpgradeStart and UpgradeCompleted.
    const Case cases[] = {
        {0, StandInAnswer::Accept, std::nullopt, {"UpgradeStart", "Upgrade", "EvolveButtonPressed", "UpgradeCompleted"}},
        {2, StandInAnswer::Accept, true, {"UpgradeStart", "Upgrade", "EvolveButtonPressed", "UpgradeCompleted"}},
        {2, StandInAnswer::Accept, false, {"UpgradeStart", "UpgradeCompleted"}},
        {2, StandInAnswer::Decline, std::nullopt, {"UpgradeStart", "UpgradeCompleted"}},
    };
    for (const Case& c : cases) {
        // A fresh popup for each, so the free evolution is there again.
        auto fresh = Add(std::make_shared<MonstersUpgradePopupController>(*view, model, player, video, answers), "MonstersUpgrade");
        player->SetDebugLevel(c.Level);
        // Only this popup gets the case's answer; other names are told to wait. The lambda refers
        // to the current case, so it is set again on each pass.
        answers->Answerer = [&c](const std::string& name) { return name == "MonstersUpgrade" ? c.Answer : StandInAnswer::Wait; };
        events.clear();
        video->Placements.clear();
        Show(*fresh);
        runtime.RunFrame();
        runtime.RunFrame();
        EXPECT_EQ(video->Placements.size(), c.Video ? 1u : 0u) << c.Level;
        if (c.Video) video->Finish(*c.Video);
        // The test never presses Fight: the answer has to do it, after a granted, a failed and a
        // declined evolution alike, and these frames let the popup close.
        runtime.RunFrames(30);
        EXPECT_EQ(events, c.Events) << c.Level;
        EXPECT_FALSE(fresh->IsPopupShown());
        // All the controllers made here drive the same view, so each is removed before the next
        // one is added.
        fresh->RemoveFromParentController(true);
    }
}

} // namespace
