#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/assets/AnimationReference.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/assets/ObjectTemplateReference.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/AssetReferenceJson.h"

#include <memory>
#include <vector>

namespace Engine {
class AnimationClip;
}

namespace Game {

// Where a monster stands in a preview, and how long its tween takes.
struct MonsterPreviewTransformData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    float Scale = 1.0f;
    float Time = 0.0f;

    ENGINE_JSON_FIELDS(MonsterPreviewTransformData, Position, Rotation, Scale, Time)
};

struct MonsterPreviewData {
    MonsterPreviewTransformData LeftTransform;
    MonsterPreviewTransformData CenterTransform;
    MonsterPreviewTransformData RightTransform;
    float Scale = 1.0f;
    Engine::Vector3 Offset{0.0f};

    ENGINE_JSON_FIELDS(MonsterPreviewData, LeftTransform, CenterTransform, RightTransform, Scale, Offset)
};

struct MonsterAnimationData {
    MonsterAnimationType Type = MonsterAnimationType::Idle;
    Game::AnimationReference AnimationReference;
    float Speed = 1.0f;

    // The clip of the loaded reference (null with the reference's error when not loaded).
    std::shared_ptr<Engine::AnimationClip> Animation() const { return AnimationReference.GetInstance(); }

    ENGINE_JSON_FIELDS(MonsterAnimationData, Type, AnimationReference, Speed)
};

// One size of a monster: its model template and its clips.
class MonsterEvolutionData {
public:
    // The evolution's template object, to load before the monster is built.
    ObjectTemplateReference& PrefabReference() { return _prefabReference; }
    const ObjectTemplateReference& PrefabReference() const { return _prefabReference; }
    std::vector<MonsterAnimationData>& Animations() { return _animations; }
    const std::vector<MonsterAnimationData>& Animations() const { return _animations; }
    // The first clip of the type; throws std::out_of_range when there is none.
    const MonsterAnimationData& GetAnimationData(MonsterAnimationType type) const;

    ENGINE_JSON_FIELDS(MonsterEvolutionData, _prefabReference, _animations)

private:
    ObjectTemplateReference _prefabReference;
    std::vector<MonsterAnimationData> _animations;
};

// The design of one monster type: a designer asset of its own (settings/monsters/<name>.json),
// listed by the monsters settings.
class MonsterSettingsData {
public:
    MonsterType Type = MonsterType::Unknown;
    Game::ProjectileType ProjectileType = Game::ProjectileType::FireballSmall;
    OrbType OrbitType = OrbType::Orange;
    MonsterPreviewTransformData SmallPreviewData;
    MonsterPreviewData PreviewData2D;
    MonsterPreviewData PreviewData3D;
    std::vector<MonsterEvolutionData> Evolutions; // one per MonsterSize, in order

    // Evolutions entry 0, 1, 2 for Small, Medium, Large; null for any other size.
    MonsterEvolutionData* GetEvolutionData(MonsterSize size);
    const MonsterEvolutionData* GetEvolutionData(MonsterSize size) const;
    // Every reference the monster needs before it can be shown: for each evolution in order, its
    // clips in order and then its template.
    std::vector<ILoadableAsset*> GetLoadableAssets();

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(MonsterSettingsData, Type, ProjectileType, OrbitType, SmallPreviewData, PreviewData2D,
                       PreviewData3D, Evolutions)
};

namespace Settings {
template <>
struct NamedAssetFolder<MonsterSettingsData> {
    static constexpr const char* Value = "settings/monsters";
};
} // namespace Settings

} // namespace Game
