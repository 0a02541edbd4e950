/*
 * Numbers new handles from one static counter and empties the engine handle on disposal.
 */
#include "framework/context/CorvaneCoroutine.h"

namespace Corvane::Essence {

int32_t CorvaneCoroutine::_lastId = 0;

CorvaneCoroutine::CorvaneCoroutine() : _id(_lastId++) {}

void CorvaneCoroutine::Dispose() {
    _coroutine = Engine::RoutineHandle();
    _isFinished = true;
}

} // namespace Corvane::Essence
