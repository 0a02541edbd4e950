/*
 * Tests how the localization service picks a language, reads its table and fills the views. The
 * fixture registers a small table as a text resource and shares three view lists with the service,
 * which chooses the language and writes the views while it is being constructed. Build mode,
 * stored AB value, device language and views must therefore be set up before Make() is called.
 * These inputs are global, so SetUp() and TearDown() both reset them.
 */
#include "game/ui/localization/LocalizationService.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Label.h"
#include "game/shell/ab/ABModel.h"
#include "game/shell/startup/App.h"
#include "game/ui/kit/TextButton.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Game;
using Engine::SystemLanguage;

namespace {

// Besides ordinary rows it holds the awkward ones: Title appears twice, Lone has a brace that is
// never closed, Beyond asks for a second argument, and NoKorean leaves its last column empty.
constexpr const char* Table =
    "Key;English;Japanese;Korean\n"
    "Title;Level complete;レベルクリア;레벨 클리어\n"
    "LevelFormat;Level {0};レベル {0};레벨 {0}\n"
    "ClaimFormat;Claim x{0:0.0};x{0:0.0} で受け取る;x{0:0.0} 받기\n"
    "Lone;Broken {;壊れ {;깨짐 {\n"
    "Beyond;{0} of {1};{0}/{1};{0}/{1}\n"
    "NoKorean;Only two;二つだけ;\n"
    "Title;Again;また;다시\n";

class LocalizationServiceTest : public ::testing::Test {
protected:
    // The data directory must be set before a test loads the AB model, which reads its stored
    // state from there. The process id keeps test processes that run side by side apart, and the
    // directory is cleared first in case an earlier run left one behind.
    void SetUp() override {
        App::ResetForTests();
        ABMenuModel::Reset();
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_localization_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        Engine::DeviceLanguage::SetForTests(SystemLanguage::English);
        Give(Table);
    }
    void TearDown() override {
        App::ResetForTests();
        ABMenuModel::Reset();
        Engine::DeviceLanguage::SetForTests(std::nullopt);
        // The table is registered globally under this name, so it is taken out again for whatever
        // runs next.
        Engine::Resources::Unregister(LocalizationService::FileName);
        std::filesystem::remove_all(dataDir);
    }
    // Registers the text under the name the service looks up, so no file is needed.
    static void Give(const char* text) {
        auto asset = std::make_shared<Engine::TextAsset>();
        asset->Text = text;
        Engine::Resources::Register<Engine::TextAsset>(LocalizationService::FileName, asset);
    }
    // The service gets the same list objects as the fixture, so views added beforehand are seen by
    // its constructor.
    std::unique_ptr<LocalizationService> Make() {
        return std::make_unique<LocalizationService>(textViews, buttonViews, legacyViews);
    }
    // A label with an authored text and its localized view.
    LocalizedTextView* AddTextView(const std::string& id, Engine::FontStyles style = Engine::FontStyles::Bold) {
        Engine::GameObject* object = Engine::GameObject::Create(id);
        auto* label = object->AddComponent<Engine::Label>();
        label->SetText("authored");
        label->Style = style;
        auto* view = object->AddComponent<LocalizedTextView>();
        // The id is set after the view is added, which is early enough because the text is written
        // only by Make().
        view->_id = id;
        textViews->push_back(view);
        return view;
    }
    static Engine::Label& LabelOf(LocalizedTextView& view) { return *view.GetComponent<Engine::Label>(); }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    // The lists exist from the start but are empty, and hold plain pointers to components that
    // belong to the scene. The legacy list stays empty in all of these tests.
    LocalizationService::TextViews textViews = std::make_shared<std::vector<LocalizedTextView*>>();
    LocalizationService::ButtonViews buttonViews = std::make_shared<std::vector<LocalizedButtonView*>>();
    LocalizationService::LegacyTextViews legacyViews = std::make_shared<std::vector<LegacyLocalizedTextView*>>();
};

// In pre-production the AB value decides and the device is ignored: 0, 1 and 2 give English,
// Japanese and Korean, and 5 gives Unknown. Otherwise the Chinese build comes first, even over
// development; development gives English, and production takes the device's language as it is. The
// cases outside pre-production carry AB values of 1 as well, to show that these no longer count.
TEST_F(LocalizationServiceTest, TheLanguageFollowsTheBuildModeTheABValueAndTheDevice) {
    struct Case {
        const char* Name;
        LanguageChoiceInputs Inputs;
        SystemLanguage Expected;
    };
    // Names the five inputs in the order of the struct's fields, as three of them are plain flags
    // that are easily swapped.
    auto inputs = [](bool pre, int ab, bool chinese, bool dev, SystemLanguage system) {
        return LanguageChoiceInputs{pre, ab, chinese, dev, system};
    };
    for (const Case& c : {
             Case{"pre-production 0", inputs(true, 0, false, false, SystemLanguage::Korean), SystemLanguage::English},
             Case{"pre-production 1", inputs(true, 1, false, false, SystemLanguage::English), SystemLanguage::Japanese},
             Case{"pre-production 2", inputs(true, 2, false, false, SystemLanguage::English), SystemLanguage::Korean},
             Case{"pre-production 5", inputs(true, 5, false, false, SystemLanguage::Japanese), SystemLanguage::Unknown},
             Case{"chinese build", inputs(false, 1, true, true, SystemLanguage::Korean), SystemLanguage::Chinese},
             Case{"development", inputs(false, 1, false, true, SystemLanguage::Japanese), SystemLanguage::English},
             Case{"production", inputs(false, 1, false, false, SystemLanguage::Korean), SystemLanguage::Korean},
             Case{"production french", inputs(false, 0, false, false, SystemLanguage::French), SystemLanguage::French},
         }) {
        EXPECT_EQ(LocalizationService::ChooseLanguage(c.Inputs), c.Expected) << c.Name;
    }
}

TEST_F(LocalizationServiceTest, TheRunningGameReadsItsFlagsTheStoredABValueAndTheDevice) {
    Engine::DeviceLanguage::SetForTests(SystemLanguage::Japanese);
    // The device says Japanese throughout, so the differing results below come from the mode and
    // the AB value alone.
    App::SetMode(App::Mode::Production);
    EXPECT_EQ(Make()->Language(), SystemLanguage::Japanese);
    App::ResetForTests();
    App::SetMode(App::Mode::Development);
    EXPECT_EQ(Make()->Language(), SystemLanguage::English);
    App::ResetForTests();
    App::SetMode(App::Mode::PreProduction);
    // Pre-production takes its language from here. The value is saved and the model in memory
    // dropped, so Korean can only come from storage.
    ABMenuModel::Load().UpdateState(ABVariables::Language, 2);
    ABMenuModel::Get()->SaveState();
    ABMenuModel::Reset(); // read back from the stored document
    EXPECT_EQ(Make()->Language(), SystemLanguage::Korean);
    // The service has loaded the model again, so Get() is valid here. This change is not saved;
    // the next service picks it up from the model in memory.
    ABMenuModel::Get()->UpdateState(ABVariables::Language, 5);
    auto service = Make();
    EXPECT_EQ(service->Language(), SystemLanguage::Unknown);
    // A language without a column of its own is served from the English one, while Language()
    // still reports Unknown.
    EXPECT_EQ(service->GetLocalizedText("Title"), "Level complete");
}

TEST_F(LocalizationServiceTest, TextsComeFromTheChosenColumnWithoutFallback) {
    App::SetMode(App::Mode::Production);
    Engine::DeviceLanguage::SetForTests(SystemLanguage::Korean);
    auto korean = Make();
    EXPECT_EQ(korean->GetLocalizedText("Title"), "레벨 클리어"); // the first of the duplicates
    // The row exists but its Korean cell is empty: the result is an empty text, not the English
    // one.
    EXPECT_EQ(korean->GetLocalizedText("NoKorean"), "");
    EXPECT_EQ(korean->GetLocalizedText("Missing"), "");
    EXPECT_EQ(korean->GetLocalizedText("title"), ""); // ids are case-sensitive
    // The later duplicate is reported as an error and ignored; parsing goes on.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Localization id \"Title\" is already registered."));
}

TEST_F(LocalizationServiceTest, ViewsAreFilledAtConstructionAndBoldTurnsNormalOnlyForCjk) {
    App::SetMode(App::Mode::Production);
    // French has no column and stands for the languages that read the English texts; Japanese
    // stands for those whose bold labels turn normal.
    for (SystemLanguage language : {SystemLanguage::French, SystemLanguage::Japanese}) {
        // The views of the first round are still in the scene, so the list is emptied to keep them
        // out of the second.
        textViews->clear();
        Engine::DeviceLanguage::SetForTests(language);
        LocalizedTextView* title = AddTextView("Title");
        LocalizedTextView* missing = AddTextView("Missing");
        // Only the Korean cell of this row is empty and neither round reads it, so a text is
        // expected in both.
        LocalizedTextView* empty = AddTextView("NoKorean");
        Engine::GameObject* inactive = Engine::GameObject::Create("Hidden");
        // The button is inactive through its parent, so setting its text must mark it dirty and
        // not lay it out.
        inactive->SetActive(false);
        Engine::GameObject* buttonObject = Engine::GameObject::Create("Button", &inactive->GetTransform());
        auto* label = Engine::GameObject::Create("Label", &buttonObject->GetTransform())->AddComponent<Engine::Label>();
        label->Style = Engine::FontStyles::Bold;
        auto* button = buttonObject->AddComponent<TextButton>();
        button->_textField = label;
        auto* buttonView = buttonObject->AddComponent<LocalizedButtonView>();
        buttonView->_id = "Title";
        buttonView->_button = button;
        buttonViews->assign({buttonView});
        // The service is gone again after this line; what its constructor wrote stays in the
        // labels.
        Make();
        bool cjk = language == SystemLanguage::Japanese;
        // Text views show English in capitals, whereas the button below keeps the table's
        // spelling.
        EXPECT_EQ(LabelOf(*title).Text(), cjk ? "レベルクリア" : "LEVEL COMPLETE");
        EXPECT_EQ(LabelOf(*title).Style, cjk ? Engine::FontStyles::Normal : Engine::FontStyles::Bold);
        // An unknown id leaves the authored text in place and does not blank the label.
        EXPECT_EQ(LabelOf(*missing).Text(), "authored");
        EXPECT_EQ(LabelOf(*empty).Text(), cjk ? "二つだけ" : "ONLY TWO");
        EXPECT_EQ(button->Text(), cjk ? "レベルクリア" : "Level complete");
        EXPECT_EQ(label->Style, cjk ? Engine::FontStyles::Normal : Engine::FontStyles::Bold);
        EXPECT_TRUE(button->IsDirty()); // laid out when it shows
    }
}

TEST_F(LocalizationServiceTest, FormatTextsFillTheirArgumentOrShowRawWithOneWarning) {
    App::SetMode(App::Mode::Production);
    auto service = Make();
    // The mode is production and the device English, so the English column is used here.
    EXPECT_EQ(service->Format("LevelFormat", 12), "Level 12");
    EXPECT_EQ(service->Format("ClaimFormat", 2.5f), "Claim x2.5");
    EXPECT_EQ(service->Format("Missing", 3), "");
    // Asked for twice on purpose: the raw text comes back both times, but the warning counted
    // below may appear only once.
    EXPECT_EQ(service->Format("Lone", 1), "Broken {");
    EXPECT_EQ(service->Format("Lone", 1), "Broken {");
    // One argument is given, so {1} cannot be filled; the whole text stays raw, {0} included.
    EXPECT_EQ(service->Format("Beyond", 1), "{0} of {1}");
    // Counts the warnings that name the id in quotes; the quotes keep an id from matching inside a
    // longer one.
    auto warningsNaming = [this](const char* id) {
        int count = 0;
        for (const std::string& line : log.Messages(Engine::LogType::Warning))
            if (line.find(std::string("\"") + id + "\"") != std::string::npos) ++count;
        return count;
    };
    EXPECT_EQ(warningsNaming("Lone"), 1);
    EXPECT_EQ(warningsNaming("Beyond"), 1);
}

TEST_F(LocalizationServiceTest, AMissingResourceIsOneErrorAndEveryTextEmpty) {
    Engine::Resources::Unregister(LocalizationService::FileName);
    // The empty data directory becomes the content directory, so the table cannot be found as a
    // file either once it is unregistered.
    Engine::Resources::SetContentDirectory(dataDir);
    App::SetMode(App::Mode::Production);
    LocalizedTextView* title = AddTextView("Title");
    // Construction must go through without a table; the failure shows in the log, in the empty
    // texts and in the label that keeps its authored text.
    auto service = Make();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to parse Localization.csv:\n"));
    EXPECT_EQ(service->GetLocalizedText("Title"), "");
    EXPECT_EQ(LabelOf(*title).Text(), "authored");
}

} // namespace
