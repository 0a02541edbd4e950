#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/commands/CommandArguments.h"
#include "framework/container/IDisposable.h"
#include "framework/container/MvcContainer.h"
#include "framework/context/ContextBase.h"
#include "framework/events/CorvaneEvent.h"

#include <memory>
#include <type_traits>

namespace Corvane::Essence {

namespace Detail {
// Builds a command through the context's container (the given values fill the leading
// constructor parameters, the container the rest) and hands it the context.
template <class TCommand>
std::shared_ptr<TCommand> MakeCommand(ContextBase& context, const Engine::AnyRefs& parameters) {
    MvcContainer& container = context.Container();
    std::shared_ptr<TCommand> command = parameters.empty() ? container.template GetInstance<TCommand>()
                                                           : container.template GetInstance<TCommand>(parameters);
    command->InitContext(context);
    return command;
}
} // namespace Detail

// A short-lived object that performs one operation with the services of a context and lets go
// of it: built by the container (bound with ContextBase::BindCommand<T>(), a new instance per
// request), given the context, run once and disposed at the end of its run. A run that throws
// leaves it undisposed. Subclasses: Command<>, Command<TResult>, AsyncCommand<>,
// AsyncCommand<TResult>.
//
// The container keeps a command it made until the command is disposed; an asynchronous run keeps
// its command alive until it completes.
class AbstractCommand : public Dependency::IDisposable, public std::enable_shared_from_this<AbstractCommand> {
public:
    ~AbstractCommand() override = default;
    AbstractCommand(const AbstractCommand&) = delete;
    AbstractCommand& operator=(const AbstractCommand&) = delete;

    // Stores the context, then OnInitialized.
    void InitContext(ContextBase& context);
    // OnDispose, then clears the context.
    void Dispose() final;
    bool IsDisposed() const final { return _isDisposed; }

    // The context's container; throws without a context.
    MvcContainer& Container() const { return RequireContext().Container(); }
    ContextBase* Context() const { return _context.Get(); }

protected:
    AbstractCommand() = default;
    virtual void OnInitialized() {}
    virtual void OnDispose() {}

    // On the context's scene component; no controller tracks it, so nothing stops it when the
    // command is disposed.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
    void StopCoroutine(const Engine::RoutineHandle& handle);

    void DispatchEvent(const CorvaneEvent<>& event) { RequireContext().DispatchEvent(event); }
    template <class T>
    void DispatchEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        RequireContext().DispatchEvent(event, value);
    }

    // Nested commands get this command's context.
    template <class TCommand, class... Args>
    std::shared_ptr<TCommand> CreateCommand(Args&&... parameters) {
        static_assert(std::is_base_of_v<AbstractCommand, TCommand>, "TCommand must be a command");
        return Detail::MakeCommand<TCommand>(RequireContext(), CommandArguments(std::forward<Args>(parameters)...));
    }
    template <class TCommand, class... Args>
    void RunCommand(Args&&... parameters) {
        CreateCommand<TCommand>(std::forward<Args>(parameters)...)->Run();
    }
    // The task of the command's RunAsync (with its result, for AsyncCommand<TResult>).
    template <class TCommand, class... Args>
    auto RunCommandAsync(Args&&... parameters) {
        return CreateCommand<TCommand>(std::forward<Args>(parameters)...)->RunAsync();
    }

    ContextBase& RequireContext() const;

private:
    Engine::Handle<ContextBase> _context;
    bool _isDisposed = false;
};
REFLECT_TYPE(AbstractCommand, Corvane::Dependency::IDisposable);

} // namespace Corvane::Essence
