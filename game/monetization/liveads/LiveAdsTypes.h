#pragma once

#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <memory>

namespace Game {

// One member per in-game ad service; the digits of "InGameAdsConfig" are these values.
GAME_ENUM(LiveAdsMode, (Disabled, 0), (SdkA, 1), (SdkB, 2), (SdkC, 3));

// Where the billboard floats: an offset turned with the camera, and Euler angles in degrees
// added to the camera's.
struct LiveAdsTransform {
    Engine::Vector3 Position{0.0f};
    Engine::Vector3 Rotation{0.0f};

    // The straight mix of two transforms at ratio t (0 to 1).
    static LiveAdsTransform Lerp(const LiveAdsTransform& from, const LiveAdsTransform& to, float t);

    ENGINE_JSON_FIELDS(LiveAdsTransform, Position, Rotation)
};

// The billboard's look and motion (content/settings/liveads/LiveAdsSettings.json).
class LiveAdsSettings {
public:
    static constexpr const char* SettingsName = "liveads/LiveAdsSettings";

    TemplateRef ContainerPrefab;   // LiveAdsContainer
    float PropellersSpeed = 0.0f;  // degrees per camera update
    float MovingSpeedX = 0.0f;
    float MovingSpeedY = 0.0f;
    float MovingAmplitudeX = 0.0f;
    float MovingAmplitudeY = 0.0f;
    float RotationSpeed = 0.0f;
    float RotationAmplitude = 0.0f;
    float Scale = 1.0f;
    float ChangeTransformDuration = 0.0f;
    LiveAdsTransform DefaultTransform;
    LiveAdsTransform BattleTransform;
    LiveAdsTransform BossTransform;
    LiveAdsTransform BonusTransform;

    // Read from the content folder; a problem is logged and the values read so far kept.
    static std::shared_ptr<LiveAdsSettings> LoadFromContent();

    ENGINE_JSON_FIELDS(LiveAdsSettings, ContainerPrefab, PropellersSpeed, MovingSpeedX, MovingSpeedY, MovingAmplitudeX,
                       MovingAmplitudeY, RotationSpeed, RotationAmplitude, Scale, ChangeTransformDuration,
                       DefaultTransform, BattleTransform, BossTransform, BonusTransform)
};
REFLECT_TYPE(LiveAdsSettings);

} // namespace Game
