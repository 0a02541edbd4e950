#pragma once

#include "framework/commands/AbstractCommand.h"
#include "framework/commands/AsyncCommand.h"
#include "framework/commands/Command.h"
#include "framework/container/CorvaneException.h"
#include "framework/context/Controller.h"

#include <memory>
#include <type_traits>
#include <utility>

// Creating and running commands from a controller (or straight from a context): the command gets
// the controller's context. The given values fill the command's leading constructor parameters
// (see CommandArgument), the container the rest.
//
//     Commands::RunCommand<SaveCommand>(*this, slot, "backup");
//     int gems = Commands::RunCommand<CountGemsCommand>(*this);        // Command<int>
//     co_await Commands::RunCommandAsync<LoadLevelCommand>(*this, 3);  // AsyncCommand<>
namespace Corvane::Essence::Commands {

inline ContextBase& ContextOf(const Controller& controller) {
    ContextBase* context = controller.Context();
    if (!context) throw DataTypes::CorvaneException(controller, "Can't run commands without a context.");
    return *context;
}

template <class TCommand, class... Args>
std::shared_ptr<TCommand> CreateCommand(ContextBase& context, Args&&... parameters) {
    static_assert(std::is_base_of_v<AbstractCommand, TCommand>, "TCommand must be a command");
    return Essence::Detail::MakeCommand<TCommand>(context, CommandArguments(std::forward<Args>(parameters)...));
}
template <class TCommand, class... Args>
std::shared_ptr<TCommand> CreateCommand(const Controller& controller, Args&&... parameters) {
    return CreateCommand<TCommand>(ContextOf(controller), std::forward<Args>(parameters)...);
}

// Run(): nothing for a Command<>, the result for a Command<TResult>.
template <class TCommand, class... Args>
decltype(auto) RunCommand(ContextBase& context, Args&&... parameters) {
    return CreateCommand<TCommand>(context, std::forward<Args>(parameters)...)->Run();
}
template <class TCommand, class... Args>
decltype(auto) RunCommand(const Controller& controller, Args&&... parameters) {
    return RunCommand<TCommand>(ContextOf(controller), std::forward<Args>(parameters)...);
}

// The task of RunAsync(): Task<> for an AsyncCommand<>, Task<TResult> for an AsyncCommand<TResult>.
template <class TCommand, class... Args>
auto RunCommandAsync(ContextBase& context, Args&&... parameters) {
    return CreateCommand<TCommand>(context, std::forward<Args>(parameters)...)->RunAsync();
}
template <class TCommand, class... Args>
auto RunCommandAsync(const Controller& controller, Args&&... parameters) {
    return RunCommandAsync<TCommand>(ContextOf(controller), std::forward<Args>(parameters)...);
}

} // namespace Corvane::Essence::Commands
