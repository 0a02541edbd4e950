#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Task.h"
#include "framework/commands/AbstractCommand.h"

#include <memory>
#include <type_traits>

namespace Corvane::Essence {

// An asynchronous command: AsyncCommand<> completes without a result, AsyncCommand<TResult>
// with one. RunAsync() awaits OnCommandRunAsync, then disposes; its task completes after the
// disposal. When the operation's task fails or is canceled, RunAsync's task fails or is
// canceled the same way and the command stays undisposed.
template <class TResult = void>
class AsyncCommand : public AbstractCommand {
public:
    Engine::Task<TResult> RunAsync() {
        // Alive until the run is over, whoever else lets go of it meanwhile.
        std::shared_ptr<AbstractCommand> self = weak_from_this().lock();
        if constexpr (std::is_void_v<TResult>) {
            co_await OnCommandRunAsync();
            Dispose();
        } else {
            TResult result = co_await OnCommandRunAsync();
            Dispose();
            co_return result;
        }
    }

protected:
    AsyncCommand() = default;
    virtual Engine::Task<TResult> OnCommandRunAsync() = 0;
};

template <class TResult>
const Engine::Type& ReflectTypeOf(Engine::TypeTag<AsyncCommand<TResult>>) {
    return Engine::Detail::DeclareType<false, AsyncCommand<TResult>, AbstractCommand>();
}
template <class TResult>
constexpr bool ReflectIsInterface(Engine::TypeTag<AsyncCommand<TResult>>) {
    return false;
}

} // namespace Corvane::Essence
