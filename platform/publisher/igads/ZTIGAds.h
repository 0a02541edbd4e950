#pragma once

#include "platform/publisher/mediation/MediationTypes.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Camera;
}

namespace Zentrio {

// The three in-game ad-placement services the billboard can show, by the digit the remote
// configuration uses for each.
enum class IGAdsSdk : int { SdkA = 1, SdkB = 2, SdkC = 3 };

const char* ToString(IGAdsSdk sdk);

// One stand-in for an in-game ad-placement service. A placement asks for an ad with Request;
// on a later frame the service either delivers (AdDelivered with the placement id, the SDK's
// global delivered event and the placement's own hook alike) or reports the request failed
// (ZTIGAds::Callbacks().OnAdRequestFailed). The camera is the one visibility is measured
// against; the menu mode (used by the second service) tells it the game shows a menu.
class InGameAdService {
public:
    struct Behaviour {
        bool Fills = true;
        double DeliveryDelay = 2.0; // seconds of unscaled time from the request
    };

    explicit InGameAdService(IGAdsSdk sdk) : _sdk(sdk) {}

    IGAdsSdk Sdk() const { return _sdk; }
    void SetCamera(Engine::Camera* camera);
    Engine::Camera* Camera() const { return _camera; }
    void SetMenuMode(bool on);
    bool IsMenuMode() const { return _menuMode; }
    void SetBehaviour(Behaviour behaviour) { _behaviour = behaviour; }

    // Asks for an ad for the placement; a request still waiting for the same placement is replaced.
    void Request(int placementId);
    void CancelRequests();
    // Delivers or fails the waiting request at once (tests, and the simulation's frame step).
    void Complete();
    bool HasPendingRequest() const { return _pendingPlacement != 0; }

    // Called each frame with the unscaled time step.
    void Step(double deltaTime);

    Detail::ReportList<int> AdDelivered;

private:
    IGAdsSdk _sdk;
    Engine::Camera* _camera = nullptr;
    bool _menuMode = false;
    Behaviour _behaviour;
    int _pendingPlacement = 0;
    double _waited = 0.0;
};

struct ZTIGAdsCallbacks {
    Detail::ReportList<int> OnAdRequestFailed;
};

// The publisher kit's in-game ads entry of the current runtime: the three services and the
// shared request-failed report. The services step on the unscaled frame clock.
class ZTIGAds {
public:
    static ZTIGAdsCallbacks& Callbacks();
    static InGameAdService& Service(IGAdsSdk sdk);
    // Fresh services and callbacks for the current runtime.
    static void Reset();
};

} // namespace Zentrio
