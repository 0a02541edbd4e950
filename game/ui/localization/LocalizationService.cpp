/*
 * Chooses the language, loads the text table and pushes the texts into the views. The constructor
 * runs these steps in that order, because filling the views needs both the language and the table.
 * A failed load is logged and not thrown, so the service still exists with an empty table, and
 * lookups then return empty strings.
 */
#include "game/ui/localization/LocalizationService.h"

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "game/shell/ab/ABModel.h"
#include "game/shell/startup/App.h"

#include <stdexcept>

namespace Game {

LocalizationService::LocalizationService(TextViews textViews, ButtonViews buttonsViews, LegacyTextViews legacyTextViews)
    : _textViews(std::move(textViews)), _buttonsViews(std::move(buttonsViews)), _legacyTextViews(std::move(legacyTextViews)) {
    _language = ChooseLanguage(CurrentInputs());
    Parse();
    UpdateTextFields();
}

Engine::SystemLanguage LocalizationService::ChooseLanguage(const LanguageChoiceInputs& inputs) {
    // This test comes first, so a pre-production build takes its language from the A/B value even
    // when the Chinese or development flag is also set.
    if (inputs.IsPreProduction) {
        switch (inputs.ABLanguage) {
        case 0: return Engine::SystemLanguage::English;
        case 1: return Engine::SystemLanguage::Japanese;
        case 2: return Engine::SystemLanguage::Korean;
        default: return Engine::SystemLanguage::Unknown;
        }
    }
    if (inputs.IsChineseVersion) return Engine::SystemLanguage::Chinese;
    if (inputs.IsDevVersion) return Engine::SystemLanguage::English;
    return inputs.SystemLanguage;
}

LanguageChoiceInputs LocalizationService::CurrentInputs() {
    LanguageChoiceInputs inputs;
    inputs.IsPreProduction = App::IsPreProductionVersion();
    if (inputs.IsPreProduction) {
        std::shared_ptr<ABModel> model = ABMenuModel::Get();
        // The model from Get is preferred; when there is none, the value comes from a model loaded
        // on the spot. Outside pre-production neither is touched and ABLanguage stays 0.
        inputs.ABLanguage = model ? model->GetValue(ABVariables::Language) : ABMenuModel::Load().GetValue(ABVariables::Language);
    }
    inputs.IsChineseVersion = App::IsChineseVersion;
    inputs.IsDevVersion = App::IsDevVersion();
    inputs.SystemLanguage = Engine::DeviceLanguage::Current();
    return inputs;
}

bool LocalizationService::ShouldDisableBold() const {
    return _language == Engine::SystemLanguage::Japanese || _language == Engine::SystemLanguage::Korean;
}

void LocalizationService::Parse() {
    try {
        std::shared_ptr<Engine::TextAsset> asset = Engine::Resources::Load<Engine::TextAsset>(FileName);
        if (!asset) throw std::runtime_error(std::string("The resource \"") + FileName + "\" could not be loaded.");
        // The table is assigned after parsing has returned, so an exception before that leaves the
        // member empty instead of half filled.
        _table = LocalizationTable::Parse(asset->Text);
        // Duplicates are reported but do not stop the load; the first entry of each id is in use.
        for (const std::string& id : _table.Duplicates()) {
            Engine::Log::Error("Localization id \"" + id + "\" is already registered.");
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Failed to parse Localization.csv:\n") + error.what());
    }
}

std::string LocalizationService::GetLocalizedText(const std::string& id) const {
    auto it = _table.Entries().find(id);
    if (it == _table.Entries().end()) return {};
    switch (_language) {
    case Engine::SystemLanguage::Japanese: return it->second.JP;
    case Engine::SystemLanguage::Korean: return it->second.KO;
    // Chinese, Unknown and the other languages have no column of their own and get the English
    // text.
    default: return it->second.EN;
    }
}

void LocalizationService::UpdateTextFields() {
    bool disableBold = ShouldDisableBold();
    // The lambda is generic because the three lists hold different view types; each needs Id() and
    // SetText(text, disableBold). A null list or a null view is skipped.
    auto fill = [&](auto& list) {
        if (!list) return;
        for (auto* view : *list) {
            if (!view) continue;
            std::string text = GetLocalizedText(view->Id());
            // An id without a text leaves the view showing what it already had, instead of
            // blanking it.
            if (!text.empty()) view->SetText(text, disableBold);
        }
    };
    fill(_textViews);
    fill(_buttonsViews);
    fill(_legacyTextViews);
}

void LocalizationService::WarnMalformed(const std::string& id, const char* reason) const {
    // The insert fails for an id already warned about, so a text formatted every frame logs once.
    // The set is mutable because Format is const.
    if (!_warnedFormats.insert(id).second) return;
    Engine::Log::Warning("[LocalizationService] The format text of \"" + id + "\" does not fit its arguments (" + reason +
                         "); it is shown as written.");
}

} // namespace Game
