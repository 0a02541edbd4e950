#pragma once
// A bare context for the scenery controllers: the test makes its controllers, hangs them under
// the root and initialises; events go out through the context as in the game.
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"

#include <memory>

namespace SceneryTest {

using Context = TestSupport::BareContext;

// Counts an event as the controllers hear it.
class EventProbe : public Corvane::Essence::Controller {
public:
    EventProbe(const Corvane::Essence::CorvaneEvent<>& event, int* count) : _count(count) {
        AddListener(event, Corvane::Signals::Callback<>([this] { ++*_count; }));
    }

private:
    int* _count;
};

} // namespace SceneryTest
