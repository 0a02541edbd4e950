/*
 * Turns each attribution call into one "attribution" record and hands it to AnalyticsLog, whose
 * current sink delivers it.
 */
#include "platform/attribution/Attribution.h"

#include "platform/publisher/analytics/AnalyticsLog.h"

namespace Attribution {

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    Zentrio::AnalyticsLog::Send("attribution", "TrackEvent", {{"token", event.Token()}});
}

void AttributionSdk::SetDeviceToken(const std::string& pushToken) {
    // An empty token still sends a record, with registered false.
    Zentrio::AnalyticsLog::Send("attribution", "SetDeviceToken", {{"registered", !pushToken.empty()}});
}

} // namespace Attribution
