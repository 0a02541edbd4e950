#pragma once

#include "engine/routines/RoutineMemory.h"
#include "engine/routines/Scheduler.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Routine;
class RoutineHost;

namespace Detail {

struct RoutinePromise;

// One started routine with its chain of nested routines. Counted references keep it alive: its
// host's list, the wait it is parked in, a running step and every RoutineHandle. The count is
// not atomic: routines live on the main thread. The frames are destroyed only while no step or
// condition of the routine runs; the strand itself (a few flags) may outlive them in handles.
struct RoutineStrand {
    std::coroutine_handle<RoutinePromise> Root;
    RoutineHost* Host = nullptr; // non-null exactly while the strand is in the host's list
    RoutineStrand* HostPrev = nullptr;
    RoutineStrand* HostNext = nullptr;
    int Id = 0;
    int References = 0;
    bool Running = false;
    bool StopRequested = false;
    bool Finished = false;
    std::exception_ptr Error;

    RoutineStrand() = default;
    RoutineStrand(const RoutineStrand&) = delete;
    static void* operator new(std::size_t size) { return AllocateRoutineMemory(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ReleaseRoutineMemory(block, size); }
    RoutineStrand& operator=(const RoutineStrand&) = delete;
    ~RoutineStrand() {
        if (Root) Root.destroy();
    }

    void AddReference() { ++References; }
    void Release() {
        if (--References == 0) Delete(this);
    }
    static void Delete(RoutineStrand* strand);

    // Runs one step of the frame h (the root or a nested routine), then tears the strand down
    // when it finished or a stop was requested during the step.
    void Resume(std::coroutine_handle<> h);
    // Stops now when suspended, at the next suspension when running.
    void Stop();
    void Finish();
};

// A counted reference to a strand (what RoutineHandle holds).
class StrandReference {
public:
    StrandReference() = default;
    explicit StrandReference(RoutineStrand* strand) : _strand(strand) {
        if (_strand) _strand->AddReference();
    }
    StrandReference(const StrandReference& other) : StrandReference(other._strand) {}
    StrandReference(StrandReference&& other) noexcept : _strand(std::exchange(other._strand, nullptr)) {}
    StrandReference& operator=(StrandReference other) noexcept {
        std::swap(_strand, other._strand);
        return *this;
    }
    ~StrandReference() {
        if (_strand) _strand->Release();
    }
    RoutineStrand* Get() const { return _strand; }
    RoutineStrand* operator->() const { return _strand; }
    explicit operator bool() const { return _strand != nullptr; }

private:
    RoutineStrand* _strand = nullptr;
};

struct RoutinePromise {
    RoutineStrand* Strand = nullptr;
    std::coroutine_handle<> Parent;
    std::exception_ptr Error;

    // The coroutine frames of routines come from the routines' free lists (RoutineMemory.h).
    static void* operator new(std::size_t size) { return AllocateRoutineMemory(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ReleaseRoutineMemory(block, size); }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

} // namespace Detail

// A frame routine: a C++20 coroutine the frame loop resumes.
//
//     Engine::Routine Blink(Engine::Renderer& r) {
//         for (;;) { r.SetVisible(!r.Visible()); co_await Engine::WaitForSeconds(0.5f); }
//     }
//     host.StartCoroutine(Blink(renderer));
//
// Nothing runs until it is started on a host (a component) or awaited by another routine;
// the first step runs inside that call. Awaiting a routine runs it nested: its first step runs
// at once and, when it ends, the parent resumes in the same frame. An exception escaping a
// routine ends it (and every routine it is nested in) and is logged as an error naming the host.
// Coroutine lambdas must not capture what dies before the routine ends (pass parameters).
class Routine {
public:
    using promise_type = Detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine from a routine nests it.
    struct NestedAwaiter {
        std::coroutine_handle<Detail::RoutinePromise> Child;
        ~NestedAwaiter() {
            if (Child) Child.destroy();
        }
        bool await_ready() const noexcept { return !Child; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            static_assert(std::is_same_v<P, Detail::RoutinePromise>,
                          "a task cannot run a routine nested; start it on a host and await its RoutineHandle");
            Detail::RoutineStrand* strand = parent.promise().Strand;
            if (!strand || strand->StopRequested) return std::noop_coroutine();
            Child.promise().Strand = strand;
            Child.promise().Parent = parent;
            return Child;
        }
        void await_resume() {
            if (Child && Child.promise().Error) std::rethrow_exception(Child.promise().Error);
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{std::exchange(_handle, {})}; }

    // Hands the frame over (to a strand).
    std::coroutine_handle<Detail::RoutinePromise> Release() { return std::exchange(_handle, {}); }

private:
    friend struct Detail::RoutinePromise;
    explicit Routine(std::coroutine_handle<Detail::RoutinePromise> handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<Detail::RoutinePromise> _handle;
};

// What StartCoroutine returns: tells whether the routine still runs and stops it. Empty when
// the routine could not be started. co_await on it (from a routine or a task) waits until
// the routine has ended or was stopped (checked once per frame). Main thread only, like the
// routines: copies count references without atomics.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const { return _strand && !_strand->Finished; }
    bool IsFinished() const { return !IsRunning(); }
    bool IsValid() const { return _id != 0; }
    int Id() const { return _id; }
    bool operator==(const RoutineHandle& other) const { return _id == other._id; }

private:
    friend class RoutineHost;
    explicit RoutineHandle(Detail::RoutineStrand* strand) : _strand(strand), _id(strand->Id) {}
    Detail::StrandReference _strand;
    int _id = 0;
};

// Something that runs frame routines: components derive from it. Routines end when they finish,
// when stopped, and when the host stops them all (a component: when its object is deactivated
// or the component destroyed).
class RoutineHost {
public:
    RoutineHost() = default;
    // A copy hosts no routines of the original.
    RoutineHost(const RoutineHost&) {}
    RoutineHost& operator=(const RoutineHost&) { return *this; }
    virtual ~RoutineHost();

    // Runs the routine's first step before returning. Returns an empty handle (and logs an
    // error) when the host cannot run routines now, or for an empty routine.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    int RunningCoroutineCount() const;

    // Used in error lines ("Exception in a routine of <description>").
    virtual std::string RoutineHostDescription() const { return "a routine host"; }

protected:
    // False (with the reason for the error line) when routines cannot be started now.
    virtual bool CanStartCoroutines(std::string& reason) const {
        (void)reason;
        return true;
    }

private:
    friend struct Detail::RoutineStrand;
    // The host's strands in start order, linked through the strands (O(1) removal); the list
    // holds one reference to each.
    void Link(Detail::RoutineStrand* strand);
    void Forget(Detail::RoutineStrand* strand);
    Detail::RoutineStrand* _first = nullptr;
    Detail::RoutineStrand* _last = nullptr;
};

} // namespace Engine
