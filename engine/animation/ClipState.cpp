/*
 * Converts between seconds and clip lengths, and decides when a clip counts as ended.
 */
#include "engine/animation/ClipState.h"

namespace Engine {

float ClipState::NormalizedTime() const {
    float length = _clip->Length();
    // Avoids dividing by zero; reading 1 makes the clip count as finished when played forwards.
    if (length <= 0.0f) return 1.0f;
    return _time / length;
}

// Not clamped: 1.5 on a 2 s clip sets 3 s, which is halfway through the second round if it loops.
void ClipState::SetNormalizedTime(float normalizedTime) { _time = normalizedTime * _clip->Length(); }

bool ClipState::IsPlayingAndNotEnded() const {
    if (!_enabled) return false;
    if (_clip->Wrap() == WrapMode::Loop && _clip->Length() > 0.0f) return true;
    return Speed >= 0.0f ? NormalizedTime() < 1.0f : NormalizedTime() > 0.0f;
}

} // namespace Engine
