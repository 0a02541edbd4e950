/*
 * Checks events as identities and the bus that delivers them. An event is the key under which the
 * bus keeps a signal, so listeners of one event never hear another, and the value passed to the
 * bus reaches the listeners that take one. Removing listeners leaves the event's signal in place,
 * while removing all events drops the signals themselves, even during a delivery.
 */
#include "framework/events/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Corvane::Essence;
using Corvane::Signals::Callback;

TEST(CorvaneEvent, EveryLiveEventHasItsOwnHash) {
    std::vector<std::unique_ptr<CorvaneEvent<>>> events;
    std::set<int32_t> hashes;
    for (int i = 0; i < 20000; ++i) {
        // The vector keeps each event alive, so a hash handed back by a destroyed event cannot
        // hide or cause a clash.
        events.push_back(std::make_unique<CorvaneEvent<>>());
        hashes.insert(events.back()->Hash());
    }
    EXPECT_EQ(hashes.size(), events.size());
}

TEST(CorvaneEvent, CrossContextMarking) {
    CorvaneEvent<> plain;
    EXPECT_FALSE(plain.IsCrossContext());
    // Marking returns the same event, not a copy, so it can be chained onto the event.
    EXPECT_EQ(&plain.CrossContext(), &plain);
    EXPECT_TRUE(plain.IsCrossContext());
    CorvaneEvent<int> typed{CrossContextEvent{}};
    EXPECT_TRUE(typed.IsCrossContext());
}

TEST(EventBus, TypedEventCallsValueListenersThenPlainOnes) {
    CorvaneEvent<int> scored;
    EventBus bus;
    std::vector<std::string> log;
    // The plain listener is added first on purpose: the value listener must still run before it.
    bus.AddListener(scored, Callback<>([&] { log.push_back("plain"); }));
    bus.AddListener(scored, Callback<const int&>([&](int v) { log.push_back("value " + std::to_string(v)); }));
    bus.ReceiveEvent(scored, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"value 7", "plain"}));
}

TEST(EventBus, ListenersAreKeptPerEventAndOncePerCallback) {
    CorvaneEvent<> first;
    CorvaneEvent<> second;
    EventBus bus;
    int calls = 0;
    Callback<> count([&] { ++calls; });
    bus.AddListener(first, count);
    bus.AddListener(first, count);
    bus.ReceiveEvent(first);
    bus.ReceiveEvent(second); // nobody listens: nothing happens
    EXPECT_EQ(calls, 1);

    bus.RemoveListener(first, count);
    bus.RemoveListener(second, count); // never seen: nothing happens
    bus.ReceiveEvent(first);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bus.HasSignal(first)); // the emptied signal stays
}

TEST(EventBus, RemoveAllEventsFromInsideAListener) {
    CorvaneEvent<std::string> said;
    EventBus bus;
    std::vector<std::string> log;
    bus.AddListener(said, Callback<const std::string&>([&](const std::string& s) {
        log.push_back(s);
        // This drops the signal that is being walked right now. The walk must end there, so the
        // second listener never logs "late hi".
        bus.RemoveAllEvents();
    }));
    bus.AddListener(said, Callback<const std::string&>([&](const std::string& s) { log.push_back("late " + s); }));
    bus.ReceiveEvent(said, std::string("hi"));
    EXPECT_EQ(log, (std::vector<std::string>{"hi"}));
    EXPECT_FALSE(bus.HasSignal(said));
}
