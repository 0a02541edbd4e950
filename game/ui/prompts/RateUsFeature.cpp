/*
 * Binds the rate-us controller in the context and reports it through Bound, with no condition.
 */
#include "game/ui/prompts/RateUsFeature.h"

#include "framework/context/ContextBase.h"
#include "game/ui/prompts/RateUsControllers.h"

namespace Game {

void RateUsFeature::OnFeatureEnabled() {
    Context().BindController<RateUsAndroidController>();
    Bound<RateUsAndroidController>();
}

} // namespace Game
