/*
 * Checks the word list, the spawn chance, the hours and the letter meshes of the words feature.
 * Default settings pass without a message.
 */
#include "game/shell/settings/features/WordsSettings.h"

namespace Game {

void WordsSettings::Validate(Settings::SettingsCheck& check) const {
    for (size_t i = 0; i < WordsList.size(); ++i) {
        const std::string& word = WordsList[i];
        if (word.empty()) check.Error(Settings::SettingsReader::Index("WordsList", i), "a word must not be empty");
        for (char c : word) {
            // Lower-case letters fall outside the range too, so "Cat" is warned about.
            if (c < 'A' || c > 'Z') {
                check.Warning(Settings::SettingsReader::Index("WordsList", i),
                              "\"" + word + "\" holds a character outside A to Z, which has no letter on the road");
                // One warning per word is enough, however many characters are outside the range.
                break;
            }
        }
    }
    if (LetterSpawnChance < 0.0f || LetterSpawnChance > 1.0f) check.Error("LetterSpawnChance", "must be within 0 to 1");
    if (TotalHours < 0) check.Error("TotalHours", "must not be below 0");
    // An empty list is accepted without a warning; a list of 20 covers A to T only.
    if (!LettersMeshes.empty() && LettersMeshes.size() < 26) {
        check.Warning("LettersMeshes", "fewer than 26 letters: the later letters of the alphabet have no mesh");
    }
}

} // namespace Game
