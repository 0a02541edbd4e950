#pragma once

#include "engine/core/Log.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/CompositeFormat.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/localization/LocalizationTable.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Game {

// What the language choice reads.
struct LanguageChoiceInputs {
    bool IsPreProduction = false;
    // The A/B menu's stored value of `Language` (read in pre-production builds only).
    int ABLanguage = 0;
    bool IsChineseVersion = false;
    bool IsDevVersion = false;
    Engine::SystemLanguage SystemLanguage = Engine::SystemLanguage::English;
};

// The game's texts in English, Japanese and Korean, read once from the text resource
// "Localization"; the language is chosen at construction, and every localized view of the
// scene is filled then. Controllers ask for texts by id (GetLocalizedText) or fill a format
// text with its arguments (Format).
class LocalizationService {
public:
    static constexpr const char* FileName = "Localization";

    using TextViews = std::shared_ptr<std::vector<LocalizedTextView*>>;
    using ButtonViews = std::shared_ptr<std::vector<LocalizedButtonView*>>;
    using LegacyTextViews = std::shared_ptr<std::vector<LegacyLocalizedTextView*>>;

    LocalizationService(TextViews textViews, ButtonViews buttonsViews, LegacyTextViews legacyTextViews);

    // In this order: pre-production, the A/B value (0 English, 1 Japanese, 2 Korean, any other
    // the enumeration's zero value, read as English); the Chinese build, Chinese; development
    // builds, English; else the system language.
    static Engine::SystemLanguage ChooseLanguage(const LanguageChoiceInputs& inputs);
    // The inputs of the running game: its build flags, the A/B menu's model, the device.
    static LanguageChoiceInputs CurrentInputs();

    Engine::SystemLanguage Language() const { return _language; }
    // Bold faces turn normal for Japanese and Korean.
    bool ShouldDisableBold() const;

    // The text of the id in the chosen language; empty for an id not in the table (or an empty cell).
    std::string GetLocalizedText(const std::string& id) const;
    // The id's format text filled with the arguments ({0}, {0:0.0}); a text that does not fit
    // its arguments (a lone brace, a placeholder beyond them) is shown raw, with one warning
    // naming the id.
    template <typename... Args>
    std::string Format(const std::string& id, const Args&... args) const {
        std::string text = GetLocalizedText(id);
        if (text.empty()) return text;
        try {
            return Engine::Format(text, args...);
        } catch (const Engine::FormatError& error) {
            WarnMalformed(id, error.what());
            return text;
        }
    }

    // Fills the three lists of views again (text views, button views, legacy text views).
    void UpdateTextFields();

    const LocalizationTable& Table() const { return _table; }

private:
    void Parse();
    void WarnMalformed(const std::string& id, const char* reason) const;

    TextViews _textViews;
    ButtonViews _buttonsViews;
    LegacyTextViews _legacyTextViews;
    Engine::SystemLanguage _language = Engine::SystemLanguage::Unknown;
    LocalizationTable _table;
    mutable std::set<std::string, std::less<>> _warnedFormats;
};
REFLECT_TYPE(LocalizationService);

} // namespace Game
