/*
 * Drives the offer's controller through levels 0 to 14 and checks on which of them it asks for the
 * popup. A request is only noted in the popups' list and uses up no monster, so two unlocked
 * monsters are enough for three offers in one round. Each round adds its own controller to the
 * shared context and disposes of it at the end, or the next round's level loads would be answered
 * twice.
 */
#include "game/monetization/offers/monsters/MonstersOfferController.h"

#include "tests/game/monetization/offers/monsters/MonstersOfferTestSupport.h"

using namespace Game;
using namespace MonsterPopupTests;

namespace {

using S = MonsterProgressState;

class MonstersOfferControllerTest : public MonsterPopupFixture {
protected:
    // The level numbers from 0 to 14 on whose load the offer was asked for.
    std::vector<int> OfferedLevels(const MonstersOfferSettings& values) {
        auto settings = std::make_shared<MonstersOfferSettings>(values);
        auto controller = std::make_shared<MonstersOfferController>(model, settings, service, popups);
        context->Add(controller);
        // The first round initialises the context; a later one adds its controller to a context
        // already running.
        if (!context->IsInitialized()) context->Initialize();
        std::vector<int> levels;
        for (int level = 0; level <= 14; ++level) {
            popups->Requests.clear();
            model->SetDebugLevel(level);
            context->DispatchEvent(Events::LevelEvents::Loaded);
            for (const Request& request : popups->Requests) {
                EXPECT_EQ(request.Type, "MonstersOffer");
                // One entry per request, so a level that asked twice would stand twice in the
                // result and fail the comparison.
                levels.push_back(level);
            }
        }
        controller->Dispose();
        return levels;
    }
    void Unlock(size_t count) {
        const std::vector<MonsterType>& queue = service->GetUnlockQueue();
        // Starts at queue entry 1: Unlock(2) sets entries 1 and 2 and leaves entry 0 as it was.
        for (size_t i = 0; i < count; ++i) service->SetMonsterState(queue.at(i + 1), S::Unlocked);
    }
};

TEST_F(MonstersOfferControllerTest, OffersOnTheLevelsOfItsCycleWhileEnoughMonstersWaitForAnOffer) {
    Unlock(2);
    ASSERT_TRUE(service->HasMonstersForOffer(2));
    struct Case {
        MonstersOfferSettings Settings;
        std::vector<int> Levels;
    };
    MonstersOfferSettings everyThird;
    everyThird.MonstersInOffer = 1;
    everyThird.CycleSize = 3;
    everyThird.TargetCycleLevel = 0;
    // The default settings offer on every sixth level from 1; a cycle of three with target 0
    // offers on the multiples of three.
    const Case cases[] = {{MonstersOfferSettings(), {1, 7, 13}}, {everyThird, {0, 3, 6, 9, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings.CycleSize);
        EXPECT_EQ(OfferedLevels(c.Settings), c.Levels);
    }
}

TEST_F(MonstersOfferControllerTest, NoOfferWithFewerMonstersForAnOfferThanItGives) {
    Unlock(1);
    EXPECT_TRUE(OfferedLevels(MonstersOfferSettings()).empty()) << "one unlocked monster";
    // Two unlocked, but one of them was offered before.
    Unlock(2);
    service->GetMonstersForOffer(1);
    EXPECT_TRUE(OfferedLevels(MonstersOfferSettings()).empty());
}

} // namespace
