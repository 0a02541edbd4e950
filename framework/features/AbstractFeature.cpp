/*
 * Keeps the context of the feature behind a handle and gives it out as a reference, throwing when
 * the handle yields null.
 */
#include "framework/features/AbstractFeature.h"

#include "framework/container/CorvaneException.h"
#include "framework/context/ContextBase.h"

namespace Corvane::Essence {

ContextBase& AbstractFeature::Context() const {
    ContextBase* context = _context.Get();
    if (!context) throw DataTypes::CorvaneException(*this, "The feature has no context.");
    return *context;
}

void AbstractFeature::SetContext(ContextBase& context) { _context = Engine::Handle<ContextBase>(&context); }

} // namespace Corvane::Essence
