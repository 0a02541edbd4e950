#pragma once

namespace Corvane::Signals {

// What an event bus needs of every signal it stores, typed or not.
class ISignal {
public:
    virtual ~ISignal() = default;
    virtual void Clear() = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Signals
