/*
 * Turns whole seconds into label text, clamping negatives and comparing with the last value before
 * any formatting.
 */
#include "game/shell/utils/CountDownTimer.h"

#include "engine/text/CompositeFormat.h"
#include "engine/ui/Label.h"

namespace Game::Utils {

std::string CountDownTimer::FormatTime(int seconds) {
    // 3599 gives "59m:59s" and 3661 gives "01h:01m:01s"; hours do not wrap at a day.
    if (seconds < 3600) return Engine::Format("{0:00}m:{1:00}s", (seconds / 60) % 60, seconds % 60);
    return Engine::Format("{0:00}h:{1:00}m:{2:00}s", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void CountDownTimer::SetTime(int seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds == _lastPrintedTime) return;
    if (Engine::Label* label = _timeText.Get()) label->SetText(FormatTime(seconds));
    _lastPrintedTime = seconds;
}

} // namespace Game::Utils
