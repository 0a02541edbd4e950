/*
 * Binds the view, the checking controller and the popup controller, then registers the last under
 * PopupType::NoInternet, the type the checking controller asks for.
 */
#include "game/ui/prompts/NoInternetFeature.h"

#include "framework/context/ContextBase.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/startup/App.h"
#include "game/ui/prompts/NoInternetController.h"
#include "game/ui/prompts/NoInternetPopup.h"

namespace Game {

// Either condition is enough; only a build that is neither a development version nor Android goes
// without the module.
bool NoInternetFeature::IsAvailable() { return App::IsDevVersion() || App::IsAndroid; }

void NoInternetFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.BindFromHierarchy<NoInternetPopupView>();
    Bound<NoInternetPopupView>();
    context.BindController<NoInternetController>();
    Bound<NoInternetController>();
    context.BindController<NoInternetPopupController>().NonLazy();
    Bound<NoInternetPopupController>();
    RegisterPopup<NoInternetPopupController>(PopupType::NoInternet);
}

} // namespace Game
