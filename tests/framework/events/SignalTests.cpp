/*
 * Checks how a signal registers, calls and drops its listeners, above all when the list changes
 * while it is being walked. Listeners are matched by callback identity: target plus function, or
 * the shared identity of copied lambdas. A typed signal keeps value listeners and plain listeners
 * apart and runs the value ones first. Most tests register callbacks that write to a log, invoke,
 * and compare the log, so a skipped, repeated or misplaced call shows up as a different sequence.
 */
#include "framework/events/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Signals::Callback;
using Corvane::Signals::Signal;

namespace {

// Listeners that write their name into a shared log.
struct Recorder {
    std::vector<std::string> Log;
    // The callback copies the name but points back to this recorder, so the recorder must outlive
    // any signal that may still call it.
    Callback<> Named(const std::string& name) {
        return Callback<>([this, name] { Log.push_back(name); });
    }
};

// Separate counters tell a plain call, which raises Calls, from a call with a value, which adds to
// Sum.
struct Target {
    int Calls = 0;
    int Sum = 0;
    void OnFired() { ++Calls; }
    void OnValue(int value) { Sum += value; }
};

} // namespace

TEST(Signal, CallsListenersInRegistrationOrder) {
    Recorder r;
    Signal<> signal;
    signal.AddListener(r.Named("A"));
    signal.AddListener(r.Named("B"));
    signal.AddListener(r.Named("C"));
    signal.Invoke();
    EXPECT_EQ(r.Log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(Signal, SameTargetAndFunctionIsRegisteredOnce) {
    Target target;
    Signal<> signal;
    signal.AddListener(&target, &Target::OnFired);
    signal.AddListener(&target, &Target::OnFired);
    EXPECT_TRUE(signal.Has(&target, &Target::OnFired));
    signal.Invoke();
    EXPECT_EQ(target.Calls, 1);

    signal.RemoveListener(&target, &Target::OnFired);
    EXPECT_FALSE(signal.Has(&target, &Target::OnFired));
    signal.Invoke();
    EXPECT_EQ(target.Calls, 1);

    Target other;
    signal.AddListener(&target, &Target::OnFired);
    signal.AddListener(&other, &Target::OnFired); // another target is another callback
    signal.Invoke();
    // target had 1 call from before; this invoke adds one to each object, so 2 + 1 = 3.
    EXPECT_EQ(target.Calls + other.Calls, 3);
    // Copies of a lambda callback share its identity.
    Callback<> lambda([&target] { target.Calls += 10; });
    signal.AddListener(lambda);
    signal.AddListener(lambda);
    EXPECT_TRUE(signal.Has(lambda));
    // target, other and the lambda count once each; the second add of the lambda changes nothing.
    EXPECT_EQ(signal.ListenerCount(), 3u);
}

TEST(Signal, EmptyCallbackIsRefused) {
    Signal<> signal;
    // The refusal happens at registration, so an empty callback can never be reached by an invoke.
    EXPECT_THROW(signal.AddListener(Callback<>()), std::invalid_argument);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(Signal, OneShotListenerRunsOnceAndTheNextOneStillRuns) {
    Recorder r;
    Signal<> signal;
    signal.AddOnce(r.Named("A"));
    signal.AddListener(r.Named("B"));
    signal.Invoke();
    signal.Invoke();
    EXPECT_EQ(r.Log, (std::vector<std::string>{"A", "B", "B"}));
}

TEST(Signal, PermanentRegistrationKeepsItsFlagWhenAddedAgainAsOneShot) {
    Target target;
    Signal<> signal;
    signal.AddListener(&target, &Target::OnFired);
    // The callback is already registered, so this call must not turn it into a one-shot. If it
    // did, the second invoke would find no listener and Calls would stay at 1.
    signal.AddOnce(&target, &Target::OnFired);
    signal.Invoke();
    signal.Invoke();
    EXPECT_EQ(target.Calls, 2);
}

TEST(Signal, ListenerAddedDuringInvokeRunsInTheSameInvoke) {
    Recorder r;
    Signal<> signal;
    Callback<> added = r.Named("N");
    signal.AddListener(Callback<>([&] {
        r.Log.push_back("A");
        // The walk has to look at the current length of the list, not one taken at the start, or N
        // would wait for the next invoke.
        signal.AddListener(added);
    }));
    signal.Invoke();
    EXPECT_EQ(r.Log, (std::vector<std::string>{"A", "N"}));
}

// Removing listeners at or before the running one must not make the walk skip anyone.
TEST(Signal, RemovalDuringInvokeSkipsNobodyStillRegistered) {
    struct Case {
        const char* name;
        // index of the listener that removes, and the index it removes
        int remover;
        int removed;
        std::vector<std::string> expected;
    };
    // When B at index 1 removes A, the rest of the list moves down and C now sits at index 1. A
    // walk that simply went on to index 2 would skip C. Removing C from B needs no such
    // correction, since the shift happens ahead of the walk.
    const std::vector<Case> cases = {
        {"B removes A (already ran)", 1, 0, {"A", "B", "C", "D"}},
        {"B removes itself", 1, 1, {"A", "B", "C", "D"}},
        {"B removes C (not reached)", 1, 2, {"A", "B", "D"}},
        {"D removes A", 3, 0, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        Signal<> signal;
        std::vector<Callback<>> listeners;
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            if (i == c.remover) {
                // The index is captured by value because the loop variable is gone when the
                // callback runs. The vector is captured by reference because it is still being
                // filled here.
                listeners.push_back(Callback<>([&, i] {
                    r.Log.push_back(names[i]);
                    // The vector and the signal hold copies of one callback; their shared identity
                    // lets the signal find its own entry.
                    signal.RemoveListener(listeners[static_cast<size_t>(c.removed)]);
                }));
            } else {
                listeners.push_back(r.Named(names[i]));
            }
        }
        for (auto& l : listeners) signal.AddListener(l);
        signal.Invoke();
        EXPECT_EQ(r.Log, c.expected);
        r.Log.clear();
        signal.Invoke(); // the removed listener is gone, everybody else runs again
        // One of four listeners is gone in each case. A remover that is still registered asks
        // again for the same removal, which now has no effect.
        EXPECT_EQ(r.Log.size(), 3u);
    }
}

TEST(Signal, OneShotRemovalInsideANestedInvokeKeepsBothWalksInStep) {
    Recorder r;
    Signal<> signal;
    bool nested = false;
    signal.AddOnce(r.Named("once"));
    signal.AddListener(Callback<>([&] {
        r.Log.push_back("outer");
        if (!nested) {
            // Set before the nested invoke, or the listener would call itself without end.
            nested = true;
            signal.Invoke();
        }
    }));
    signal.AddListener(r.Named("last"));
    signal.Invoke();
    // "once" runs and is gone before the nested walk starts. The nested walk then logs "outer" and
    // "last", and the outer walk resumes at its own "last". A wrong position after the removal
    // would lose or repeat one of them.
    EXPECT_EQ(r.Log, (std::vector<std::string>{"once", "outer", "outer", "last", "last"}));
}

TEST(Signal, RemovedRunningListenerKeepsItsCaptureUntilItReturns) {
    Signal<> signal;
    auto payload = std::make_shared<std::string>("alive");
    std::string seen;
    Corvane::Signals::CallbackKey key;
    // The listener captures a key by reference rather than its own callback, as a callback that
    // held itself would never be released. The key gets its value after the callback exists but
    // before the invoke.
    Callback<> self([&signal, &key, &seen, payload] {
        signal.RemoveListener(key);
        seen = *payload; // the capture must still exist after the removal
    });
    key = self.Key();
    signal.AddListener(self);
    // Without this reset the local copy would keep the payload alive and the check inside the
    // listener would prove nothing.
    self = Callback<>(); // only the signal holds the capture now
    signal.Invoke();
    EXPECT_EQ(seen, "alive");
    EXPECT_EQ(payload.use_count(), 1); // released once the call returned
}

TEST(Signal, ListenerMayDestroyTheSignalsOwner) {
    struct View {
        Signal<> Clicked;
    };
    auto view = std::make_unique<View>();
    Recorder r;
    view->Clicked.AddListener(Callback<>([&] {
        r.Log.push_back("A");
        // This destroys the signal in the middle of its own invoke. The walk has to notice and
        // stop without reading the signal again, so B is not called.
        view.reset();
    }));
    view->Clicked.AddListener(r.Named("B"));
    view->Clicked.Invoke();
    EXPECT_EQ(r.Log, (std::vector<std::string>{"A"}));
}

TEST(Signal, ListenerThatThrowsStopsTheInvokeAndStaysRegistered) {
    Recorder r;
    Signal<> signal;
    bool fail = true;
    signal.AddListener(r.Named("A"));
    signal.AddOnce(Callback<>([&] {
        // A one-shot listener is taken out after it returns, so a throw leaves it registered. C is
        // not reached in this invoke, and the second invoke runs the full list.
        if (fail) throw std::runtime_error("boom");
        r.Log.push_back("once");
    }));
    signal.AddListener(r.Named("C"));
    EXPECT_THROW(signal.Invoke(), std::runtime_error);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"A"}));
    fail = false;
    signal.Invoke();
    EXPECT_EQ(r.Log, (std::vector<std::string>{"A", "A", "once", "C"}));
}

TEST(Signal, CopyOfTheOwnerGetsAnEmptySignal) {
    Signal<int> original;
    original.AddListener(Callback<const int&>([](int) {}));
    // Listeners belong to the one signal they were added to. Neither copy construction nor
    // assignment brings them along, and the original keeps its own.
    Signal<int> copy(original);
    EXPECT_EQ(copy.ValueListenerCount(), 0u);
    copy = original;
    EXPECT_EQ(copy.ValueListenerCount(), 0u);
    EXPECT_EQ(original.ValueListenerCount(), 1u);
}

TEST(TypedSignal, ValueListenersRunBeforePlainOnes) {
    Target target;
    std::vector<std::string> log;
    Signal<int> signal;
    signal.AddListener(Callback<>([&] { log.push_back("P"); }));
    signal.AddListener(Callback<const int&>([&](int v) { log.push_back("T" + std::to_string(v)); }));
    signal.AddListener(&target, &Target::OnValue);
    signal.AddListener(&target, &Target::OnFired);
    signal.Invoke(5);
    // "P" was registered first but still comes after "T5": order of registration counts within
    // each kind, not between them.
    EXPECT_EQ(log, (std::vector<std::string>{"T5", "P"}));
    EXPECT_EQ(target.Sum, 5);
    EXPECT_EQ(target.Calls, 1);

    signal.Invoke(); // only the listeners without arguments
    EXPECT_EQ(log, (std::vector<std::string>{"T5", "P", "P"}));
    EXPECT_EQ(target.Sum, 5);
    EXPECT_EQ(target.Calls, 2);
}

// Both ways of emptying a signal must drop value and plain listeners alike, and the signal must
// still accept an invoke afterwards.
TEST(TypedSignal, ClearAndDisposeRemoveBothKinds) {
    for (bool dispose : {false, true}) {
        Target target;
        Signal<int> signal;
        signal.AddListener(&target, &Target::OnValue);
        signal.AddListener(&target, &Target::OnFired);
        if (dispose) signal.Dispose();
        else signal.Clear();
        signal.Invoke(3);
        EXPECT_EQ(target.Sum + target.Calls, 0);
        EXPECT_FALSE(signal.Has(&target, &Target::OnValue));
        EXPECT_FALSE(signal.Has(&target, &Target::OnFired));
    }
}

TEST(TypedSignal, OneShotTypedListener) {
    Signal<std::string> signal;
    int length = 0;
    signal.AddOnce(Callback<const std::string&>([&](const std::string& s) { length += static_cast<int>(s.size()); }));
    signal.Invoke("abc");
    signal.Invoke("abcdef");
    // Only the first string is counted, 3 characters; a listener that stayed would bring the total
    // to 9.
    EXPECT_EQ(length, 3);
}

TEST(Signal, MemberFunctionBoundInTheCodeIsTheSameListenerAsThePair) {
    Target target;
    Signal<int> signal;
    signal.AddListener<&Target::OnValue>(&target);
    signal.AddListener(&target, &Target::OnValue); // the same identity: kept once
    // The function's parameters decide the list: OnFired takes none and joins the plain listeners,
    // so each kind holds one entry.
    signal.AddListener<&Target::OnFired>(&target);
    EXPECT_TRUE(signal.Has(&target, &Target::OnValue));
    EXPECT_EQ(signal.ValueListenerCount(), 1u);
    EXPECT_EQ(signal.ListenerCount(), 1u);
    signal.Invoke(4);
    EXPECT_EQ(target.Sum, 4);
    EXPECT_EQ(target.Calls, 1);
    // A listener bound in the template form can be removed through the target and function pair,
    // because both forms give the same identity. OnFired stays, so Calls goes on to 2.
    signal.RemoveListener(&target, &Target::OnValue);
    signal.Invoke(4);
    EXPECT_EQ(target.Sum, 4);
    EXPECT_EQ(target.Calls, 2);
}
