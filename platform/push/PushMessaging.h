#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Push {

// What the dependency checker reports: 0 means the push-messaging service can be used.
enum class DependencyStatus : int { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2, UnavailableOther = 3 };

// The push-messaging service of the current runtime: its dependency checker, and the
// token-received event. Listeners are called on the main loop.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    // Calls the listener once, on a later frame, with the dependency status.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> listener) = 0;
    // The listener hears every token the service receives (for a listener added later, the
    // current token is delivered on a later frame).
    virtual int AddTokenReceivedListener(std::function<void(const std::string&)> listener) = 0;
    virtual void RemoveTokenReceivedListener(int id) = 0;
};

// The simulated service: reports the given status, and a token derived from the seed (the
// same seed gives the same token). The token is handed to listeners only; the analytics log
// records that one arrived, never its text.
class SimulatedPushMessaging : public IPushMessaging, public std::enable_shared_from_this<SimulatedPushMessaging> {
public:
    static std::shared_ptr<SimulatedPushMessaging> Create(uint64_t seed, DependencyStatus status = DependencyStatus::Available);

    void CheckDependencies(std::function<void(DependencyStatus)> listener) override;
    int AddTokenReceivedListener(std::function<void(const std::string&)> listener) override;
    void RemoveTokenReceivedListener(int id) override;

    const std::string& Token() const { return _token; }
    // Delivers a token to every listener at once (a refreshed token).
    void ReceiveToken(const std::string& token);
    static std::string TokenFromSeed(uint64_t seed);

private:
    SimulatedPushMessaging(uint64_t seed, DependencyStatus status);

    DependencyStatus _status;
    std::string _token;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> _listeners;
    int _nextId = 1;
};

class PushMessaging {
public:
    // The runtime's service; by default simulated, seeded by the command line's --seed (0 without).
    static IPushMessaging& Instance();
    static void Install(std::shared_ptr<IPushMessaging> service);
};

} // namespace Push
