#pragma once

#include "engine/reflect/Reflect.h"

#include <functional>
#include <string>

namespace Game {

// What a stand-in level popup does once shown: wait for its buttons, or answer by itself.
enum class StandInAnswer {
    Wait,    // stays on screen until a button is pressed
    Accept,  // "Claim", "Watch video", "Try again"
    Decline, // "No thanks" (the revive popup's second button; elsewhere the same as Accept)
};

// How headless runs and tests answer the stand-in popups "Win", "Revive", "Fail" and
// "MonstersUpgrade": asked with the popup's name each time one shows. Without an answerer the
// popups wait for their buttons, as in the windowed game.
class StandInPopupAnswers {
public:
    StandInPopupAnswers() = default;

    std::function<StandInAnswer(const std::string& popup)> Answerer;

    StandInAnswer Ask(const std::string& popup) const { return Answerer ? Answerer(popup) : StandInAnswer::Wait; }
    // Every popup answered with Accept (a headless run that plays on by itself).
    void AcceptAll() {
        Answerer = [](const std::string&) { return StandInAnswer::Accept; };
    }
};
REFLECT_TYPE(StandInPopupAnswers);

} // namespace Game
