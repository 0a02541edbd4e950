/*
 * Keeps the frame steps of the engine's subsystems in one list sorted by phase and order, and runs
 * one phase at a time. Register and Unregister edit that list, while Run walks a snapshot of it,
 * so steps may change the registry or start another run from inside their call. The _running count
 * tells Unregister and Clear whether a snapshot may still point at a step.
 */
#include "engine/scene/SystemRegistry.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

namespace Engine {

const char* ToString(FramePhase phase) {
    switch (phase) {
    case FramePhase::FrameStart: return "FrameStart";
    case FramePhase::Physics: return "Physics";
    case FramePhase::FixedStepLate: return "FixedStepLate";
    case FramePhase::Input: return "Input";
    case FramePhase::AsyncLoads: return "AsyncLoads";
    case FramePhase::CameraRig: return "CameraRig";
    case FramePhase::Render: return "Render";
    case FramePhase::Audio: return "Audio";
    case FramePhase::FrameEnd: return "FrameEnd";
    }
    return "?";
}

SystemRegistry::~SystemRegistry() { Clear(); }

SystemRegistry& SystemRegistry::Current() { return World::Current().Systems(); }

int SystemRegistry::Register(FramePhase phase, std::string name, Step step, int order) {
    int id = _nextId++;
    Entry entry{id, phase, order, std::make_shared<NamedStep>(NamedStep{std::move(name), std::move(step)})};
    // upper_bound places the new step after those of equal phase and order, which keeps
    // registration order. With orders 0 and 5 present, a new 0 lands between them.
    auto at = std::upper_bound(_steps.begin(), _steps.end(), entry, [](const Entry& a, const Entry& b) {
        if (a.Phase != b.Phase) return a.Phase < b.Phase;
        return a.Order < b.Order;
    });
    _steps.insert(at, std::move(entry));
    return id;
}

void SystemRegistry::Unregister(int id) {
    // A run under way may still hold the step: keep it alive until that run ends.
    if (_running > 0)
        for (auto& entry : _steps)
            if (entry.Id == id) _retired.push_back(entry.Call);
    _steps.erase(std::remove_if(_steps.begin(), _steps.end(), [id](const Entry& e) { return e.Id == id; }),
                 _steps.end());
}

bool SystemRegistry::HasSteps(FramePhase phase) const {
    return std::any_of(_steps.begin(), _steps.end(), [phase](const Entry& e) { return e.Phase == phase; });
}

void SystemRegistry::Run(FramePhase phase) {
    // A snapshot: steps may register or unregister steps while they run.
    // The steps are kept sorted by phase: this phase's steps are one run of the list.
    auto run = _runs.Take();
    auto first = std::lower_bound(_steps.begin(), _steps.end(), phase,
                                  [](const Entry& e, FramePhase p) { return e.Phase < p; });
    for (auto it = first; it != _steps.end() && it->Phase == phase; ++it) run->push_back(it->Call.get());
    ++_running;
    for (NamedStep* step : *run) {
        // Caught per step: an escaping exception would skip the remaining steps and the decrement
        // of _running, and retired steps would then never be released.
        try {
            if (step->Call) step->Call();
        } catch (const std::exception& e) {
            Log::Error("Exception in system step '" + step->Name + "' (" + ToString(phase) + "): " + e.what());
        } catch (...) {
            Log::Error("Exception in system step '" + step->Name + "' (" + ToString(phase) + ")");
        }
    }
    if (--_running == 0) _retired.clear();
}

// Steps are dropped before the systems, so a system's destructor that calls Unregister finds an
// empty list. Systems are popped one by one from the back to fix the reverse order of destruction.
void SystemRegistry::Clear() {
    if (_running > 0)
        for (auto& entry : _steps) _retired.push_back(std::move(entry.Call));
    _steps.clear();
    while (!_systems.empty()) _systems.pop_back();
}

} // namespace Engine
