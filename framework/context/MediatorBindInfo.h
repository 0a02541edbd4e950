#pragma once

#include "engine/reflect/AnyRef.h"
#include "engine/reflect/Type.h"

namespace Corvane::Essence {

// A mediator recorded by BindMediator: a controller class built for one view found in the
// context's hierarchy.
class MediatorBindInfo {
public:
    MediatorBindInfo(const Engine::Type& controllerType, const Engine::Type& viewType, Engine::AnyRef view)
        : ControllerType(&controllerType), ViewType(&viewType), View(std::move(view)) {}

    const Engine::Type* const ControllerType;
    const Engine::Type* const ViewType;
    const Engine::AnyRef View;
};

} // namespace Corvane::Essence
