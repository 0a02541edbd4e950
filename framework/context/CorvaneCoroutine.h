#pragma once

#include "engine/routines/Routine.h"

#include <cstdint>

namespace Corvane::Essence {

// The handle of a frame routine started by a controller (StartCoroutine, DelayedCall,
// DelayedCallUnscaled); kept in fields to stop the routine later with StopCoroutine.
class CorvaneCoroutine {
public:
    CorvaneCoroutine();
    CorvaneCoroutine(const CorvaneCoroutine&) = delete;
    CorvaneCoroutine& operator=(const CorvaneCoroutine&) = delete;

    // Sequential from 0 in the process.
    int32_t Id() const { return _id; }
    // The engine's handle of the running wrapper routine; empty once it ended or was stopped.
    const Engine::RoutineHandle& Coroutine() const { return _coroutine; }
    bool IsFinished() const { return _isFinished; }

    // Forgets the running routine and marks the handle finished.
    void Dispose();

private:
    friend class Controller;
    static int32_t _lastId;
    int32_t _id;
    Engine::RoutineHandle _coroutine;
    bool _isFinished = false;
};

} // namespace Corvane::Essence
