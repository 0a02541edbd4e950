/*
 * Holds the tuning values of the boss's attack effect and power meter, and picks the speed at
 * which the meter falls for a given monster size. Apart from that choice it is plain data: it
 * declares no Validate, so the values are used as authored.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The big boss's attack effect and power meter (never shown in play).
class AttackEffectSettings {
public:
    float BossAngryTimeout = 0.0f;
    float BossAngrySpeed = 0.0f;
    float PowerIncreaseStep = 0.0f;
    float PowerAutoIncreaseStep = 0.0f;
    float PowerLerpSpeed = 0.0f;
    // High, Medium and Low describe the speed, not the monster, so they run against the sizes: the
    // High value belongs to Small monsters and the Low value to Large ones.
    float PowerHighDecreaseSpeed = 0.0f;
    float PowerMediumDecreaseSpeed = 0.0f;
    float PowerLowDecreaseSpeed = 0.0f;
    // This value and the four timings below have working defaults; the speeds and steps around
    // them stay at 0 until they are authored.
    float StatProgressValue = 0.5f;
    float ShowDuration = 0.5f;
    float HideDuration = 0.3f;
    float HideDelay = 1.0f;
    float ReviveDelay = 0.5f;
    float InnerRotationSpeed = 0.0f;
    float OuterRotationSpeed = 0.0f;
    float GlowRotationSpeed = 0.0f;
    float TwirlRotationSpeed = 0.0f;
    float SourcePulseScale = 0.0f;
    float SourcePulseSpeed = 0.0f;
    float SourcePulseAmplitude = 0.0f;

    // PowerHighDecreaseSpeed for Small, PowerMediumDecreaseSpeed for Medium, PowerLowDecreaseSpeed
    // for Large, 0 otherwise.
    float GetDecreaseSpeed(MonsterSize size) const {
        switch (size) {
            case MonsterSize::Small: return PowerHighDecreaseSpeed;
            case MonsterSize::Medium: return PowerMediumDecreaseSpeed;
            case MonsterSize::Large: return PowerLowDecreaseSpeed;
        }
        // Reached when no case matches, so such a size does not lower the meter. A size added to
        // the enum needs its own case above.
        return 0.0f;
    }

    ENGINE_JSON_FIELDS(AttackEffectSettings, BossAngryTimeout, BossAngrySpeed, PowerIncreaseStep, PowerAutoIncreaseStep,
                       PowerLerpSpeed, PowerHighDecreaseSpeed, PowerMediumDecreaseSpeed, PowerLowDecreaseSpeed,
                       StatProgressValue, ShowDuration, HideDuration, HideDelay, ReviveDelay, InnerRotationSpeed,
                       OuterRotationSpeed, GlowRotationSpeed, TwirlRotationSpeed, SourcePulseScale, SourcePulseSpeed,
                       SourcePulseAmplitude)
};
REFLECT_TYPE(AttackEffectSettings);

} // namespace Game
