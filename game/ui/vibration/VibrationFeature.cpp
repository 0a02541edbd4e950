/*
 * Chooses a vibration manager from the build's flags and binds it to the context as
 * IVibrationManager when the feature is enabled. The choice is a pure function of three flags, so
 * it can be checked without a context.
 */
#include "game/ui/vibration/VibrationFeature.h"

#include "engine/app/Application.h"
#include "framework/context/ContextBase.h"
#include "game/shell/startup/App.h"
#include "game/ui/vibration/AndroidVibrationManager.h"
#include "game/ui/vibration/EmptyVibrationManager.h"
#include "game/ui/vibration/IOSVibrationManager.h"

namespace Game {

VibrationFeature::Manager VibrationFeature::ManagerFor(bool isEditor, bool isIOS, bool isAndroid) {
    // The editor test must come first: an editor run with the Android flag set still gets Empty.
    if (isEditor) return Manager::Empty;
    if (isIOS) return Manager::IOS;
    if (isAndroid) return Manager::Android;
    return Manager::None;
}

void VibrationFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    switch (ManagerFor(Engine::Application::IsEditor(), App::IsIOS, App::IsAndroid)) {
    case Manager::Empty: context.Bind<IVibrationManager, EmptyVibrationManager>(); break;
    case Manager::IOS: context.Bind<IVibrationManager, IOSVibrationManager>(); break;
    case Manager::Android: context.Bind<IVibrationManager, AndroidVibrationManager>(); break;
    // Returns before Bound, since no binding was made.
    case Manager::None: return;
    }
    Bound<IVibrationManager>();
}

} // namespace Game
