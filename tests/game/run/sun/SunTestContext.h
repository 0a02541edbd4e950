#pragma once
// A bare context for the sun and slow-motion controllers: the test makes its controller, hangs it
// under the root and initialises; events go out through the context as in the game.
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"

#include <memory>

namespace SunTest {

using Context = TestSupport::BareContext;

} // namespace SunTest
