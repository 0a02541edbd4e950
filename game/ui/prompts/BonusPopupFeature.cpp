/*
 * Binds the bonus popup's trigger, controller and view in the context, then registers the
 * controller under PopupType::Bonus so that the trigger can open it by that type.
 */
#include "game/ui/prompts/BonusPopupFeature.h"

#include "framework/context/ContextBase.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/settings/features/BonusPopupSettings.h"
#include "game/ui/prompts/BonusPopup.h"
#include "game/ui/prompts/BonusPopupTriggerController.h"

namespace Game {

bool BonusPopupFeature::IsAvailable() {
    Corvane::Essence::ContextBase& context = Context();
    // The binding is tested first, so a context without the settings makes the feature unavailable
    // instead of being asked for an instance it lacks.
    return context.Container().HasBinding<BonusPopupSettings>() && context.GetInstance<BonusPopupSettings>()->IsAvailable;
}

void BonusPopupFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.BindController<BonusPopupTriggerController>();
    Bound<BonusPopupTriggerController>();
    context.BindController<BonusPopupController>().NonLazy();
    Bound<BonusPopupController>();
    context.BindFromHierarchy<BonusPopupView>();
    Bound<BonusPopupView>();
    RegisterPopup<BonusPopupController>(PopupType::Bonus);
}

} // namespace Game
