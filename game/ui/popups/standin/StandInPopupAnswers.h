#pragma once

#include "engine/reflect/Reflect.h"

#include <functional>
#include <string>

namespace Game {

// What a level popup does once shown: wait for its buttons, or answer by itself.
enum class StandInAnswer {
    Wait,    // stays on screen until a button is pressed
    Accept,  // "Win": the multiplied claim; "Revive": the video; "Fail": the tap; "AdLoader": wait
    Decline, // "Win": the plain claim where shown; "Revive", "AdLoader": cancel; "Fail": the tap
};

// How headless runs and tests answer the level popups "Win", "Revive", "Fail", "AdLoader" and
// "MonstersUpgrade" (Accept evolves where it can, then fights; Decline fights): asked with the popup's name each time
// one shows, answered one frame later. Without an answerer the popups wait for their buttons,
// as in the windowed game.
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
