/*
 * Dispatches popup Show and Hide events by type and checks which of them the controller passes on
 * as character events. The fixture's recorder hears the outcome, while a counting manager shows
 * that the level restart, and none of the popup events, leads to a clear. It all happens inside
 * the dispatches, with no frame run.
 */
#include "game/ui/popups/level/CustomPopupsController.h"

#include "framework/popups/PopupsController.h"
#include "framework/popups/PopupsControllerData.h"
#include "framework/popups/PopupsEvents.h"
#include "game/ui/popups/level/FailPopup.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

using namespace Game;
using namespace PopupTests;

namespace {

class CustomPopupsTest : public PopupFixture {};

// Records Clear; the real manager's clearing is its own test's business.
class CountingPopups : public Corvane::Popups::IPopupsManager {
public:
    int Clears = 0;
    void Clear() override { ++Clears; }
    void ShowPopup(const std::string&, Engine::AnyRef) override {}
    void ShowPopupAdditive(const std::string&, Engine::AnyRef) override {}
    // Turns true with the first Clear; the two show methods store nothing that could count here.
    bool IsEmpty() const override { return Clears > 0; }
};

TEST_F(CustomPopupsTest, TheCharacterPopupsBecomeGameEventsAndARestartClearsThePopups) {
    auto popups = std::make_shared<CountingPopups>();
    auto controller = std::make_shared<CustomPopupsController>(popups);
    context->Add(controller);
    context->Initialize();
    struct Case {
        const char* Type;
        bool IsCharacter;
    };
    // SkinTeasing starts like SkinShop but must stay silent, so a match on a shared prefix would
    // fail.
    const Case cases[] = {{"CharactersIntro", true}, {"SkinShop", true}, {"Characters", true}, {"Win", false},
                          {"Settings", false},       {"SkinTeasing", false}, {"", false}};
    for (const Case& c : cases) {
        heard.clear();
        // Wrapped in std::string so that the event carries that type and not a const char pointer.
        context->DispatchEvent(Corvane::Popups::PopupsEvents::Show, std::string(c.Type));
        context->DispatchEvent(Corvane::Popups::PopupsEvents::Hide, std::string(c.Type));
        if (c.IsCharacter) {
            EXPECT_EQ(heard, (std::vector<std::string>{"CharacterPopupOpened@0", "CharacterPopupClosed@0"})) << c.Type;
        } else {
            EXPECT_TRUE(heard.empty()) << c.Type;
        }
    }
    // Seven types with a show and a hide each make fourteen events without a clear.
    EXPECT_EQ(popups->Clears, 0);
    context->DispatchEvent(Events::LevelEvents::Restart);
    EXPECT_EQ(popups->Clears, 1);
}

} // namespace
