/*
 * Keeps a process-wide list of named callbacks that outlives each runtime, so RunAll can call the
 * same hooks again for the next one.
 */
#include "engine/app/StartupHooks.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Engine {
namespace {
struct Hook {
    int Id;
    std::string Name;
    std::function<void()> Call;
};
// A function-local static is built on first use, so static initialisers in other files can
// register hooks.
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
int g_nextId = 1;
} // namespace

int StartupHooks::Add(std::string name, std::function<void()> hook) {
    int id = g_nextId++;
    Hooks().push_back({id, std::move(name), std::move(hook)});
    return id;
}

void StartupHooks::Remove(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.Id == id; }), hooks.end());
}

void StartupHooks::RunAll() {
    // Iterates over a copy: a hook may add or remove hooks without breaking the loop, and such
    // changes count from the next RunAll.
    auto hooks = Hooks();
    for (auto& hook : hooks) {
        try {
            if (hook.Call) hook.Call();
        } catch (const std::exception& e) {
            Log::Error("Exception in start-up hook '" + hook.Name + "': " + e.what());
        } catch (...) {
            Log::Error("Exception in start-up hook '" + hook.Name + "'");
        }
    }
}

} // namespace Engine
