/*
 * Maps the analytics calls onto AnalyticsLog records, one per call, and keeps no state. The kind
 * tells the services' events apart; the name is the event id for design and app events, but the
 * status or flow for progression and resource events.
 */
#include "platform/publisher/analytics/ZTAnalytics.h"

#include "platform/publisher/analytics/AnalyticsLog.h"

namespace Zentrio {

const char* ToString(ZTProgressionStatus status) {
    switch (status) {
    case ZTProgressionStatus::Start: return "Start";
    case ZTProgressionStatus::Complete: return "Complete";
    case ZTProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Undefined";
}

const char* ToString(ResourceFlowType flow) { return flow == ResourceFlowType::Source ? "Source" : "Sink"; }

void ZTAnalytics::NewDesignEvent(const std::string& eventId, float value) {
    AnalyticsLog::Send("design", eventId, {{"value", value}});
}

void ZTAnalytics::NewProgressionEvent(ZTProgressionStatus status, const std::string& progression01,
                                      const std::string& progression02, int score) {
    // The level goes into the fields, so records of different levels share the name "Start",
    // "Complete" or "Fail".
    AnalyticsLog::Send("progression", ToString(status),
                       {{"level", progression01}, {"extra", progression02}, {"score", score}});
}

void GameAnalytics::NewResourceEvent(ResourceFlowType flow, const std::string& currency, int64_t amount,
                                     const std::string& itemType, const std::string& itemId) {
    // The amount is passed on unchanged; the direction is told by the name alone, not by a sign.
    AnalyticsLog::Send("resource", ToString(flow),
                       {{"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

void AppEventLog::LogEvent(const std::string& name) { AnalyticsLog::Send("app_event", name); }

} // namespace Zentrio
