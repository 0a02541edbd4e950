#pragma once

#include "engine/scene/Component.h"

namespace Game {

// The component of the start-up scene "SDK": marks the preloader ready as soon as the publisher
// kit's consent module reports itself initialised (at once when it already is). A consent module
// that stays silent for ConsentTimeoutSeconds of real time is given up on with a warning, and the
// preloader is marked ready as if it had reported, so the game never hangs on start-up.
class SdkSceneController : public Engine::Behaviour<SdkSceneController> {
public:
    static constexpr float ConsentTimeoutSeconds = 5.0f;

    void Awake() override;
    void Update() override;

    bool IsWaiting() const { return _waiting; }

private:
    static void OnConsentInitialized(bool initialized);

    bool _waiting = false;
    float _waited = 0.0f;
};

} // namespace Game
