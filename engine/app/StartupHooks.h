#pragma once

#include <functional>
#include <string>

namespace Engine {

// Code that runs once when the app starts: each runtime runs every registered hook once, at
// the start of its first frame, after its first scene exists and before any Start hook.
// Hooks run in registration order; an exception is logged as an error naming the hook.
class StartupHooks {
public:
    static int Add(std::string name, std::function<void()> hook);
    static void Remove(int id);
    // Runs every hook (called by the runtime).
    static void RunAll();
};

} // namespace Engine
