#pragma once

#include <cstdint>

namespace Corvane::Essence {

// An event's identity, read by the event buses.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual int32_t Hash() const = 0;
};

struct CrossContextEvent {};

// An event object: created once (a static field of an events class) and found by its Hash, a
// random 32-bit number drawn when it is created. No two live events of the process share a hash:
// a number already taken is drawn again.
class CorvaneEventBase : public IEvent {
public:
    CorvaneEventBase();
    ~CorvaneEventBase() override;
    CorvaneEventBase(const CorvaneEventBase&) = delete;
    CorvaneEventBase& operator=(const CorvaneEventBase&) = delete;

    int32_t Hash() const final { return _hash; }
    bool IsCrossContext() const { return _isCrossContext; }

protected:
    bool _isCrossContext = false;

private:
    int32_t _hash;
};

template <class... T>
class CorvaneEvent;

// An event without a value.
template <>
class CorvaneEvent<> : public CorvaneEventBase {
public:
    CorvaneEvent() = default;
    // Declares an event marked cross-context in one expression.
    explicit CorvaneEvent(CrossContextEvent) { _isCrossContext = true; }
    CorvaneEvent& CrossContext() {
        _isCrossContext = true;
        return *this;
    }
};

// An event carrying one value of type T to each listener.
template <class T>
class CorvaneEvent<T> : public CorvaneEventBase {
public:
    using ValueType = T;
    CorvaneEvent() = default;
    explicit CorvaneEvent(CrossContextEvent) { _isCrossContext = true; }
    CorvaneEvent& CrossContext() {
        _isCrossContext = true;
        return *this;
    }
};

} // namespace Corvane::Essence
