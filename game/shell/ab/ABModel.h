#pragma once

#include "engine/json/Json.h"
#include "game/shell/ab/ABVariables.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Game {

// One locally stored A/B value.
class ABData {
public:
    ABData() = default;
    ABData(ABVariables variable, int value) : Variable(variable), Value(value) {}
    ABVariables Variable = ABVariables::TournamentNoCooldown;
    int Value = 0;
    ENGINE_JSON_FIELDS(ABData, Variable, Value)
};

// The A/B values edited by hand in the developer A/B menu, stored as "ABModel".
class ABModel {
public:
    static constexpr const char* StorageKey = "ABModel";

    // One entry per variable, in enumeration order, each 0.
    ABModel();

    const std::vector<ABData>& StateData() const { return _stateData; }
    // The value of the first entry of the variable; 0 when there is none.
    int GetValue(ABVariables variable) const;
    // Sets the first entry of the variable; nothing when there is none.
    void UpdateState(ABVariables variable, int value);
    // Takes the stored list over when one is stored (a damaged document keeps this one).
    void LoadState();
    void SaveState() const;

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("<StateData>k__BackingField", &ABModel::_stateData));
    }

private:
    std::vector<ABData> _stateData;
};

// The model the A/B menu shows and the A/B debug service reads: none until the first load.
class ABMenuModel {
public:
    static std::shared_ptr<ABModel> Get();
    // Creates the model when there is none, then loads it.
    static ABModel& Load();
    static void Reset();
};

} // namespace Game
