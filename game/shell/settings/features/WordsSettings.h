/*
 * Holds the authored values of the words feature: when it opens, which words are spelled, how
 * letters spawn and are previewed, and how the skin and currency rewards are set up. The object
 * has no behaviour beyond Validate, which checks the few fields that have limits. The defaults
 * leave the feature disabled with no words, so a missing settings file does not switch it on.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/settings/features/SkinTypes.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <string>
#include <vector>

namespace Game {

// The words feature: letters collected on the road spell the words of the list, one word a day.
class WordsSettings {
public:
    bool IsEnabled = false;
    bool IsDebugMode = false;
    int AvailableFromLevel = 0;
    // Entries are expected in capitals A to Z, and an empty entry is an error.
    std::vector<std::string> WordsList;
    // A probability from 0 to 1, where the default 0 means that no letters spawn.
    float LetterSpawnChance = 0.0f;
    float RotationAmplitude = 0.0f;
    float RotationSpeed = 0.0f;
    float PreviewAnimationDuration = 0.0f;
    float PreviewShowTime = 0.0f;
    float PreviewRotationAmplitude = 0.0f;
    float PreviewRotationSpeed = 0.0f;
    float PreviewShowDelay = 0.0f;
    int TotalHours = 0;
    int SkinStartIndex = 0;
    // The member has the same name as its type, so the type is written with its namespace here and
    // in the line below; inside the class the bare name means the member.
    Game::SkinType SkinType = Game::SkinType::Hat;
    Game::SkinRarity SkinRarity = Game::SkinRarity::Common;
    float RewardFactor = 0.0f;
    Corvane::Formatters::LongRoundingRule RewardsRoundingRule;
    Corvane::Formatters::LongFormatter RewardsFormatter;
    float HideDelay = 0.0f;
    // "C" is at index 2 and "Z" at 25, so the order of the list matters and a full one has 26
    // entries.
    std::vector<MeshRef> LettersMeshes; // by position in the alphabet, "A" at 0

    void Validate(Settings::SettingsCheck& check) const;

    // A new member has to be added to this list as well, or its authored value is not read and the
    // default stays.
    ENGINE_JSON_FIELDS(WordsSettings, IsEnabled, IsDebugMode, AvailableFromLevel, WordsList, LetterSpawnChance,
                       RotationAmplitude, RotationSpeed, PreviewAnimationDuration, PreviewShowTime,
                       PreviewRotationAmplitude, PreviewRotationSpeed, PreviewShowDelay, TotalHours, SkinStartIndex,
                       SkinType, SkinRarity, RewardFactor, RewardsRoundingRule, RewardsFormatter, HideDelay,
                       LettersMeshes)
};
REFLECT_TYPE(WordsSettings);

} // namespace Game
