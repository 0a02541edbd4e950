#include "game/ui/prompts/NoInternetFeature.h"

#include "framework/context/ContextBase.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/startup/App.h"
#include "game/ui/prompts/NoInternetController.h"
#include "game/ui/prompts/NoInternetPopup.h"

namespace Game {

bool NoInternetFeature::IsAvailable() { return App::IsDevVersion() || App::IsAndroid; }

void NoInternetFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.BindFromHierarchy<NoInternetPopupView>();
    _boundTypes.push_back(Engine::TypeOf<NoInternetPopupView>().FullName());
    context.BindController<NoInternetController>();
    _boundTypes.push_back(Engine::TypeOf<NoInternetController>().FullName());
    context.BindController<NoInternetPopupController>().NonLazy();
    _boundTypes.push_back(Engine::TypeOf<NoInternetPopupController>().FullName());
    RegisterPopup<NoInternetPopupController>(PopupType::NoInternet);
}

} // namespace Game
