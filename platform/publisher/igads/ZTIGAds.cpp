/*
 * Runs three simulated ad services that share one failure callback list and one state per runtime.
 * Request() stores a placement, the frame step adds up unscaled time, and Complete() then delivers
 * or fails it. Without a runtime no step is registered, so requests wait for a direct Step() or
 * Complete().
 */
#include "platform/publisher/igads/ZTIGAds.h"

#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/publisher/core/ModuleSlot.h"

namespace Zentrio {

namespace {

struct InGameAds {
    ZTIGAdsCallbacks Callbacks;
    std::array<std::unique_ptr<InGameAdService>, 3> Services{std::make_unique<InGameAdService>(IGAdsSdk::SdkA),
                                                            std::make_unique<InGameAdService>(IGAdsSdk::SdkB),
                                                            std::make_unique<InGameAdService>(IGAdsSdk::SdkC)};
    // Zero means no frame step was registered; Reset() relies on this.
    int StepId = 0;
};

InGameAds& Current() {
    return Detail::CurrentModule<InGameAds>([]() {
        auto ads = std::make_shared<InGameAds>();
        if (Engine::World* world = Engine::World::TryCurrent()) {
            // A weak pointer, so the registered step does not keep the state alive once the slot
            // drops it.
            std::weak_ptr<InGameAds> weak = ads;
            ads->StepId = world->Systems().Register(Engine::FramePhase::FrameStart, "Zentrio in-game ads", [weak] {
                // The locked pointer holds the services for the whole loop, even if a listener
                // calls Reset().
                auto live = weak.lock();
                if (!live) return;
                for (auto& service : live->Services) service->Step(Engine::Time::UnscaledDeltaTime());
            });
        }
        return ads;
    });
}

} // namespace

const char* ToString(IGAdsSdk sdk) {
    switch (sdk) {
    case IGAdsSdk::SdkA: return "SdkA";
    case IGAdsSdk::SdkB: return "SdkB";
    case IGAdsSdk::SdkC: return "SdkC";
    }
    return "Unknown";
}

void InGameAdService::SetCamera(Engine::Camera* camera) {
    _camera = camera;
    AnalyticsLog::Send("igads", "SetCamera", {{"sdk", ToString(_sdk)}, {"camera", camera != nullptr}});
}

void InGameAdService::SetMenuMode(bool on) {
    if (_menuMode == on) return;
    _menuMode = on;
    AnalyticsLog::Send("igads", "MenuMode", {{"sdk", ToString(_sdk)}, {"on", on}});
}

void InGameAdService::Request(int placementId) {
    // There is one waiting slot per service: a new request replaces the waiting one, whatever its
    // placement, and restarts the delay. Placement id 0 means none, so it cannot be requested.
    _pendingPlacement = placementId;
    _waited = 0.0;
}

void InGameAdService::CancelRequests() { _pendingPlacement = 0; }

void InGameAdService::Complete() {
    const int placement = _pendingPlacement;
    if (placement == 0) return;
    // Cleared before the listeners run, so a listener can call Request() again without its new
    // request being wiped.
    _pendingPlacement = 0;
    if (_behaviour.Fills) {
        AnalyticsLog::Send("igads", "AdDelivered", {{"sdk", ToString(_sdk)}, {"placement", placement}});
        AdDelivered.Invoke(placement);
    } else {
        AnalyticsLog::Send("igads", "AdRequestFailed", {{"sdk", ToString(_sdk)}, {"placement", placement}});
        ZTIGAds::Callbacks().OnAdRequestFailed.Invoke(placement);
    }
}

void InGameAdService::Step(double deltaTime) {
    if (_pendingPlacement == 0) return;
    _waited += deltaTime;
    // With the default delay of 2.0, steps of 0.5 complete the request on the fourth. The small
    // tolerance absorbs rounding in the sum.
    if (_waited + 1e-9 >= _behaviour.DeliveryDelay) Complete();
}

ZTIGAdsCallbacks& ZTIGAds::Callbacks() { return Current().Callbacks; }

InGameAdService& ZTIGAds::Service(IGAdsSdk sdk) {
    // The enumerators start at 1, so SdkA maps to index 0 and SdkC to 2; at() throws for a value
    // outside them.
    const int index = static_cast<int>(sdk) - 1;
    return *Current().Services.at(static_cast<size_t>(index));
}

void ZTIGAds::Reset() {
    if (Engine::World* world = Engine::World::TryCurrent()) {
        auto& slot = Detail::CurrentSlot<InGameAds>();
        if (slot.Module && slot.Module->StepId) world->Systems().Unregister(slot.Module->StepId);
    }
    // The next use builds fresh state; references taken earlier from Callbacks() or Service() must
    // not be used after this.
    Detail::InstallModule<InGameAds>(nullptr);
}

} // namespace Zentrio
