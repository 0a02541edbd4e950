#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "game/shell/ab/ABVariables.h"

#include <type_traits>

namespace Game {

// The A/B values by variable; a value counts as true when above 0.
class IABTestService {
public:
    virtual ~IABTestService() = default;
    // Waits (nested in the loading routine of the composition root) until the values can be read.
    virtual Engine::Routine Initialize() = 0;
    virtual int GetIntValue(ABVariables variable) = 0;
    virtual bool GetBoolValue(ABVariables variable) = 0;

    // The integer value converted to T (an arithmetic type or an enumeration).
    template <class T>
    T GetValue(ABVariables variable) {
        if constexpr (std::is_same_v<T, bool>) return GetBoolValue(variable);
        else return static_cast<T>(GetIntValue(variable));
    }
};
REFLECT_INTERFACE(IABTestService);

} // namespace Game
