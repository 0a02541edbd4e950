#pragma once

#include "engine/json/Json.h"

#include <string>

namespace Zentrio {

// One call to an outside reporting service, as it would be sent: which service and operation
// (Kind, "design", "progression", "resource", "app_event", "attribution", ...), the event's
// name and its fields.
struct AnalyticsRecord {
    std::string Kind;
    std::string Name;
    Engine::Json Fields = Engine::Json::object();
};

// Where the simulated reporting services deliver their calls.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Send(const AnalyticsRecord& record) = 0;
};

} // namespace Zentrio
