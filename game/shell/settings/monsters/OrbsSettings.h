/*
 * Holds the orb tuning values and the particle templates of each orb type, filled from JSON.
 * Lookups by type go through an index map derived from the entry list. Reading JSON again drops
 * that map, so the next GetData rebuilds it from the new list.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Vector.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <map>
#include <optional>
#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The particle templates of one orb colour.
class OrbData {
public:
    OrbType Type() const { return _type; }
    const TemplateRef& ChargePrefab() const { return _chargePrefab; }
    const TemplateRef& SpherePrefab() const { return _spherePrefab; }
    const TemplateRef& NovaPrefab() const { return _novaPrefab; }

    ENGINE_JSON_FIELDS(OrbData, _type, _chargePrefab, _spherePrefab, _novaPrefab)

private:
    OrbType _type = OrbType::Orange;
    TemplateRef _chargePrefab;
    TemplateRef _spherePrefab;
    TemplateRef _novaPrefab;
};

// The orbs that circle good monsters and charge their shots.
class OrbsSettings {
public:
    TemplateRef OrbitPrefab; // OrbView
    float IncreasePowerLerp = 0.0f;
    float DecreasePowerLerp = 0.0f;
    float ShotDuration = 0.0f;
    float HideChargeDuration = 0.0f;
    float HideSphereDuration = 0.0f;
    float NovaDelay = 0.0f;
    Corvane::DataTypes::FloatRange ChargeScaleRange;
    Corvane::DataTypes::FloatRange SphereScaleRange;
    Engine::Vector3 StartPointOffset{0.0f};
    Engine::Vector3 EndPointOffset{0.0f};

    // The entry of the type; throws std::out_of_range for a type without one.
    const OrbData& GetData(OrbType type) const;
    // In listing order; an entry's place here is the index the lookup map stores.
    const std::vector<OrbData>& Data() const { return _data; }

    void Validate(Settings::SettingsCheck& check) const;

    // _dictionary is left out because it is derived from _data and can be rebuilt at any time.
    ENGINE_JSON_FIELDS(OrbsSettings, OrbitPrefab, IncreasePowerLerp, DecreasePowerLerp, ShotDuration, HideChargeDuration,
                       HideSphereDuration, NovaDelay, ChargeScaleRange, SphereScaleRange, StartPointOffset,
                       EndPointOffset, _data)
    void OnAfterJsonRead() { _dictionary.reset(); }

private:
    std::vector<OrbData> _data;
    // Holds indices instead of pointers, so a copied settings object looks up its own _data. Code
    // that changes _data after the first GetData must reset this too. GetData fills it although
    // const and takes no lock, so a first call must not overlap another.
    mutable std::optional<std::map<OrbType, size_t>> _dictionary; // built on first use
};
REFLECT_TYPE(OrbsSettings);

} // namespace Game
