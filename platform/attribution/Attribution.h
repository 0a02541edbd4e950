#pragma once

#include <string>

namespace Attribution {

// An event of the attribution account, named by its token (six lower-case letters and digits).
class AttributionEvent {
public:
    explicit AttributionEvent(std::string token) : _token(std::move(token)) {}
    const std::string& Token() const { return _token; }

private:
    std::string _token;
};

// The attribution service (simulated: each call becomes a record of the analytics log).
class AttributionSdk {
public:
    static void TrackEvent(const AttributionEvent& event);
    // Registers the device's push token. The token itself is never written anywhere: the record
    // says only that one was registered.
    static void SetDeviceToken(const std::string& pushToken);
};

} // namespace Attribution
