#pragma once

#include "framework/events/CorvaneEvent.h"

#include <string>

namespace Corvane::Popups {

// What the rest of the game hears of popups; the payload is the popup's registered name.
class PopupsEvents {
public:
    PopupsEvents() = delete;
    // The popup has been shown (its own show hook has run).
    static inline Essence::CorvaneEvent<std::string> Show;
    // The popup starts hiding (before its hide animation).
    static inline Essence::CorvaneEvent<std::string> Hide;
    // The popup has hidden; the next waiting popup shows right after.
    static inline Essence::CorvaneEvent<std::string> Hidden;
};

} // namespace Corvane::Popups
