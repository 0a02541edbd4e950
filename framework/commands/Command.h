#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/commands/AbstractCommand.h"

#include <type_traits>

namespace Corvane::Essence {

// A synchronous command: Command<> runs without a result, Command<TResult> returns one.
// Run(): OnCommandRun, then Dispose (after which the result is returned). When OnCommandRun
// throws, the exception reaches the caller and the command stays undisposed.
template <class TResult = void>
class Command : public AbstractCommand {
public:
    TResult Run() {
        if constexpr (std::is_void_v<TResult>) {
            OnCommandRun();
            Dispose();
        } else {
            TResult result = OnCommandRun();
            Dispose();
            return result;
        }
    }

protected:
    Command() = default;
    virtual TResult OnCommandRun() = 0;
};

template <class TResult>
const Engine::Type& ReflectTypeOf(Engine::TypeTag<Command<TResult>>) {
    return Engine::Detail::DeclareType<false, Command<TResult>, AbstractCommand>();
}
template <class TResult>
constexpr bool ReflectIsInterface(Engine::TypeTag<Command<TResult>>) {
    return false;
}

} // namespace Corvane::Essence
