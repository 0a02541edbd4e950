#include "game/monetization/infra/InfraFeature.h"

#include "framework/context/ContextBase.h"
#include "game/shell/services/loading/AssetsLoadController.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/localization/LocalizationService.h"

namespace Game {

void InfraFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.Bind<LocalizationService>();
    Bound<LocalizationService>();
    context.BindListFromHierarchy<LocalizedTextView>();
    Bound<std::vector<LocalizedTextView*>>();
    context.BindListFromHierarchy<LocalizedButtonView>();
    Bound<std::vector<LocalizedButtonView*>>();
    context.BindListFromHierarchy<LegacyLocalizedTextView>();
    Bound<std::vector<LegacyLocalizedTextView*>>();
    context.BindController<IAssetsLoader, AssetsLoadController>().ForAnyHolders();
    Bound<IAssetsLoader>();
}

} // namespace Game
