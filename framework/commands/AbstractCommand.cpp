/*
 * Ties a command to a context that runs its coroutines: InitContext binds it and Dispose releases
 * it. Without a context, starting a routine throws, while stopping one does nothing.
 */
#include "framework/commands/AbstractCommand.h"

#include "framework/container/CorvaneException.h"

namespace Corvane::Essence {

void AbstractCommand::InitContext(ContextBase& context) {
    // Bound before OnInitialized, so that hook can already start coroutines.
    _context = Engine::Handle<ContextBase>(&context);
    OnInitialized();
}

void AbstractCommand::Dispose() {
    OnDispose();
    // Released after OnDispose, so that hook can still reach the context.
    _context.Reset();
    _isDisposed = true;
}

ContextBase& AbstractCommand::RequireContext() const {
    ContextBase* context = _context.Get();
    if (!context) throw DataTypes::CorvaneException(*this, "The command has no context.");
    return *context;
}

Engine::RoutineHandle AbstractCommand::StartCoroutine(Engine::Routine routine) {
    return RequireContext().StartCoroutine(std::move(routine));
}

void AbstractCommand::StopCoroutine(const Engine::RoutineHandle& handle) {
    if (ContextBase* context = _context.Get()) context->StopCoroutine(handle);
}

} // namespace Corvane::Essence
