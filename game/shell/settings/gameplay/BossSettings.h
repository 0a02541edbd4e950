/*
 * Holds the boss's fight position, its falling and flying values, its materials and its animation
 * lists. The include of AnimationDataJson.h is needed although nothing here names it: it teaches
 * the settings reader how to read an AnimationData entry.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Vector.h"
#include "game/shell/data/AnimationData.h"
#include "game/shell/settings/gameplay/AnimationDataJson.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The boss of boss levels (its controller is never created in play).
class BossSettings {
public:
    Engine::Vector3 FightPosition{0.0f};
    Engine::Vector3 FallingImpulseNormal{0.0f};
    float HighFallingImpulse = 0.0f;
    float LowFallingImpulse = 0.0f;
    float FallingDuration = 0.0f;
    float FallingDelay = 0.0f;
    float FlyingSpeed = 0.0f;
    std::vector<MaterialRef> DefaultMaterials;
    std::vector<MaterialRef> GymMaterials;

    // Both accessors return references into this object, so they are valid only as long as the
    // settings object lives.
    const std::vector<AnimationData>& Animations() const { return _animations; }
    const std::vector<AnimationFadeData>& Transitions() const { return _transitions; }

    ENGINE_JSON_FIELDS(BossSettings, FightPosition, FallingImpulseNormal, HighFallingImpulse, LowFallingImpulse,
                       FallingDuration, FallingDelay, FlyingSpeed, DefaultMaterials, GymMaterials, _animations,
                       _transitions)

private:
    // Private so that other code can only read the lists; the field list above is inside the class
    // and can still fill them.
    std::vector<AnimationData> _animations;
    std::vector<AnimationFadeData> _transitions;
};
REFLECT_TYPE(BossSettings);

} // namespace Game
