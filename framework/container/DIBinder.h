#pragma once

#include "framework/container/IBinder.h"

namespace Corvane::Dependency {

class IBindInfo;

// The options of one binding, applied to its record.
class DIBinder : public IBinder {
public:
    explicit DIBinder(IBindInfo& bindInfo) : _bindInfo(&bindInfo) {}
    DIBinder(const DIBinder&) = delete;
    DIBinder& operator=(const DIBinder&) = delete;

    IBinder& AsSingle() override;
    IBinder& AsMultiply() override;
    IBinder& Lazy() override;
    IBinder& NonLazy() override;
    IBinder& ForAnyHolders() override;
    // Raises "Cross-context binding can't be unique." on a cross-context binding.
    IBinder& ForUniqueHolder() override;
    // Raises "Unique binding can't be cross-context." on a unique binding.
    IInstanceBinder& CrossContext() override;

private:
    IBindInfo* _bindInfo;
};

} // namespace Corvane::Dependency
