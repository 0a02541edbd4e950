#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"

#include <memory>

namespace Game {

// Hands the device's push token to the attribution service: once the push-messaging service's
// dependencies are reported available, every token it receives is registered as the device
// token. Any other status does nothing.
class PushTokenController : public Corvane::Essence::Controller {
public:
    PushTokenController();
    ~PushTokenController() override;

    bool IsListeningForTokens() const { return _tokenListener != 0; }

protected:
    void OnDispose() override;

private:
    void StopListening();

    int _tokenListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
REFLECT_TYPE(PushTokenController, Corvane::Essence::Controller);

} // namespace Game
