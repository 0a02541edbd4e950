#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

namespace Game {

// The vibration module: binds the IVibrationManager of the platform. Available by default.
//   editor   -> EmptyVibrationManager
//   iOS      -> IOSVibrationManager
//   Android  -> AndroidVibrationManager (the desktop build is an Android build by its flags)
//   other    -> nothing
class VibrationFeature : public Corvane::Essence::AbstractFeature {
public:
    enum class Manager { None, Empty, IOS, Android };

    VibrationFeature() = default;

    // The manager a build binds.
    static Manager ManagerFor(bool isEditor, bool isIOS, bool isAndroid);

    void OnFeatureEnabled() override;
};
REFLECT_TYPE(VibrationFeature);

} // namespace Game
