#pragma once

#include <cstdint>
#include <string>

namespace Zentrio {

enum class ZTProgressionStatus { Start, Complete, Fail };

const char* ToString(ZTProgressionStatus status);

// The publisher kit's analytics: design and progression events.
class ZTAnalytics {
public:
    static void NewDesignEvent(const std::string& eventId, float value = 0.0f);
    static void NewProgressionEvent(ZTProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, int score);
};

// The game-analytics service's currency events: gems earned (Source) and spent (Sink).
enum class ResourceFlowType { Source, Sink };

const char* ToString(ResourceFlowType flow);

class GameAnalytics {
public:
    static void NewResourceEvent(ResourceFlowType flow, const std::string& currency, int64_t amount,
                                 const std::string& itemType, const std::string& itemId);
};

// The app-analytics event log: named events without fields.
class AppEventLog {
public:
    static void LogEvent(const std::string& name);
};

} // namespace Zentrio
