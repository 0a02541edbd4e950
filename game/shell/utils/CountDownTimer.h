#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Label;
}

namespace Game::Utils {

// A label that shows a count-down as "05m:07s", or "01h:00m:00s" from an hour on. The label is
// only rewritten when the shown second changes.
class CountDownTimer : public Engine::Behaviour<CountDownTimer> {
public:
    // The label it writes (set when the scene is built).
    Engine::Handle<Engine::Label> _timeText;

    // Negative seconds count as 0. The value shown last starts at 0, so a first call with 0
    // leaves the label as authored.
    void SetTime(int seconds);
    int LastPrintedTime() const { return _lastPrintedTime; }

    // The text for a number of seconds (0 or more).
    static std::string FormatTime(int seconds);

private:
    int _lastPrintedTime = 0;
};

} // namespace Game::Utils
