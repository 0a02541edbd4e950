#pragma once

#include "engine/core/ScratchPool.h"
#include "engine/reflect/TypeOf.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// The places in a frame where engine subsystems plug in. One frame runs, in this order:
//
//   FrameStart        once, before anything else (window and platform events)
//   fixed steps       zero or more, each: Start pass, FixedUpdate of components,
//                       Physics (physics step, then trigger/collision callbacks),
//                       FixedStepLate (camera rig when switched to the fixed step),
//                       routines waiting for the fixed step
//   Input             the touch and keyboard state of this frame
//   updates           Start pass, Update of components
//   AsyncLoads        completion of asynchronous resource loads
//   routines          scene load/unload steps, main-thread post queue, frame routines and
//                     async continuations (next frame, seconds, conditions, operations)
//   late updates      Start pass, LateUpdate of components
//   CameraRig         the virtual-camera rig (its default place)
//   Render            drawing
//   Audio             the mixer follows listener and sources
//   end-of-frame      routines waiting for the end of the frame
//   FrameEnd          after those waits (screen capture)
//   destruction       objects destroyed during the frame are torn down
//
// Phases without a name here belong to the core and take no systems.
enum class FramePhase { FrameStart, Physics, FixedStepLate, Input, AsyncLoads, CameraRig, Render, Audio, FrameEnd };

const char* ToString(FramePhase phase);

// The subsystems of the current runtime and their frame steps. Systems are owned here
// (created with Add/GetOrAdd, destroyed after the scenes, in reverse order of creation);
// steps run in ascending order, equal orders in registration order. An exception escaping a
// step is logged as an error naming the step and the frame goes on.
class SystemRegistry {
public:
    using Step = std::function<void()>;

    SystemRegistry() = default;
    SystemRegistry(const SystemRegistry&) = delete;
    SystemRegistry& operator=(const SystemRegistry&) = delete;
    ~SystemRegistry();

    // The registry of the current runtime.
    static SystemRegistry& Current();

    // Returns an id for Unregister. Steps added or removed while a phase runs take effect from
    // the next run of that phase.
    int Register(FramePhase phase, std::string name, Step step, int order = 0);
    void Unregister(int id);
    void Run(FramePhase phase);
    bool HasSteps(FramePhase phase) const;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto system = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *system;
        _systems.push_back({TypeIndexOf<T>(), std::move(system)});
        return ref;
    }
    // Systems are found by their classes' registry indexes (an integer compare: the UI, render
    // and input systems are asked for many times a frame).
    template <class T>
    T* Get() const {
        const uint32_t index = TypeIndexOf<T>();
        for (auto& entry : _systems)
            if (entry.Index == index) return static_cast<T*>(entry.System.get());
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        if (T* existing = Get<T>()) return *existing;
        return Add<T>();
    }
    template <class T>
    std::shared_ptr<T> GetShared() const {
        const uint32_t index = TypeIndexOf<T>();
        for (auto& entry : _systems)
            if (entry.Index == index) return std::static_pointer_cast<T>(entry.System);
        return nullptr;
    }

    // Destroys the systems (reverse order of creation) and drops every step.
    void Clear();

private:
    struct NamedStep {
        std::string Name;
        Step Call;
    };
    struct Entry {
        int Id;
        FramePhase Phase;
        int Order;
        std::shared_ptr<NamedStep> Call;
    };
    struct OwnedSystem {
        uint32_t Index;
        std::shared_ptr<void> System;
    };
    std::vector<Entry> _steps;
    std::vector<OwnedSystem> _systems;
    int _nextId = 1;
    // The snapshot each Run walks, kept between frames so that a run allocates nothing. It holds
    // plain pointers: a step unregistered while any run is under way is retired instead of
    // destroyed, and let go when the outermost run ends.
    ScratchPool<NamedStep*> _runs;
    std::vector<std::shared_ptr<NamedStep>> _retired;
    int _running = 0;
};

} // namespace Engine
