/*
 * Holds the progress of one monster type as plain public fields and describes them for the JSON
 * reader and writer. The type is set at construction and has no setter, yet it is part of the
 * stored fields so that an entry can be matched to its monster on load. A new stored field has to
 * be added both to JsonFields() and to CopyFrom(), or it is lost on one of the two ways.
 */
#pragma once

#include "engine/json/Json.h"
#include "game/shell/data/MonsterEnums.h"

namespace Game {

// The stored progress of one monster type: its unlock state and usage counters (kept by the
// monsters service).
class MonsterProgressData {
public:
    MonsterProgressData() = default;
    explicit MonsterProgressData(MonsterType type) : _type(type) {}

    MonsterType Type() const { return _type; }

    MonsterProgressState State = MonsterProgressState::Locked;
    int GoodCounter = 0;
    int BadCounter = 0;
    int BonusCounter = 0;
    int GymCounter = 0;
    int LastTeamLevel = 0;
    int LastBossTeamLevel = 0;
    int BossCounter = 0;
    float UnlockProgress = 0.0f;
    bool IsOffered = false;

    // Every field but the type.
    void CopyFrom(const MonsterProgressData& other);

    // Pairs each stored key with its member. The strings are the document format: renaming one
    // cuts the tie to entries saved under the old key.
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("_type", &MonsterProgressData::_type),
                               Engine::JsonField("State", &MonsterProgressData::State),
                               Engine::JsonField("GoodCounter", &MonsterProgressData::GoodCounter),
                               Engine::JsonField("BadCounter", &MonsterProgressData::BadCounter),
                               Engine::JsonField("BonusCounter", &MonsterProgressData::BonusCounter),
                               Engine::JsonField("GymCounter", &MonsterProgressData::GymCounter),
                               Engine::JsonField("LastTeamLevel", &MonsterProgressData::LastTeamLevel),
                               Engine::JsonField("LastBossTeamLevel", &MonsterProgressData::LastBossTeamLevel),
                               Engine::JsonField("BossCounter", &MonsterProgressData::BossCounter),
                               Engine::JsonField("UnlockProgress", &MonsterProgressData::UnlockProgress),
                               Engine::JsonField("IsOffered", &MonsterProgressData::IsOffered));
    }

private:
    // Not const, because the JSON reader works through the member pointer in JsonFields().
    MonsterType _type = MonsterType::Unknown;
};

} // namespace Game
