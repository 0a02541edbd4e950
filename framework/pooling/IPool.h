#pragma once

#include "framework/pooling/PoolItem.h"

namespace Corvane::Pooling {

// Declared for pools; no pool implements it.
class IPool {
public:
    virtual ~IPool() = default;
    virtual float lastID() const = 0;
    virtual void SetLastID(float value) = 0;
    virtual void Add(PoolItem& item) = 0;
};

} // namespace Corvane::Pooling
