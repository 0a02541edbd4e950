#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// An operation that completes on a later frame: a scene load or unload, an asynchronous
// resource load. Frame routines and tasks can co_await it (shared_ptr or reference); code
// can also poll IsDone or add a completion callback. Main thread only.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    // 0..1; a scene load whose activation is held stops at 0.9 until activation is allowed.
    float Progress() const { return _progress; }
    // When false, a scene load stops at 0.9 and activates only once it is set to true.
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Called once when the operation completes; at once when it already has. Exceptions of a
    // callback are logged as errors and do not stop the others.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // For the producer of the operation.
    void SetProgress(float progress) { _progress = progress; }
    // Progress 1, done, then the completion callbacks in the order they were added.
    void Complete();

private:
    bool _done = false;
    bool _allowSceneActivation = true;
    float _progress = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

} // namespace Engine
