/*
 * Simulates a push service whose answers reach listeners through work posted to the main thread. A
 * listener added while the status is Available gets the current token that way, whereas
 * ReceiveToken stores a new token and calls the listeners directly. Both paths share the listener
 * list, whose ids let a posted delivery check that its listener is still registered.
 */
#include "platform/push/PushMessaging.h"

#include "engine/app/AppOptions.h"
#include "engine/random/Pcg32.h"
#include "engine/routines/Scheduler.h"
#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/publisher/core/ModuleSlot.h"

#include <algorithm>
#include <cstdio>

namespace Push {

std::shared_ptr<SimulatedPushMessaging> SimulatedPushMessaging::Create(uint64_t seed, DependencyStatus status) {
    return std::shared_ptr<SimulatedPushMessaging>(new SimulatedPushMessaging(seed, status));
}

SimulatedPushMessaging::SimulatedPushMessaging(uint64_t seed, DependencyStatus status)
    : _status(status), _token(TokenFromSeed(seed)) {}

std::string SimulatedPushMessaging::TokenFromSeed(uint64_t seed) {
    Engine::Pcg32 random(seed, 0x7075736874ULL);
    std::string token;
    // Eight hex digits and the terminating zero. Four such parts make a token of 32 characters.
    char part[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "%08x", random.NextUInt());
        token += part;
    }
    return token;
}

void SimulatedPushMessaging::CheckDependencies(std::function<void(DependencyStatus)> listener) {
    // Copied so that the posted call does not touch this object, which may be gone by then.
    const DependencyStatus status = _status;
    Engine::MainThread::Post([listener = std::move(listener), status] {
        Zentrio::AnalyticsLog::Send("push", "DependencyStatus", {{"status", static_cast<int>(status)}});
        listener(status);
    });
}

int SimulatedPushMessaging::AddTokenReceivedListener(std::function<void(const std::string&)> listener) {
    const int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    if (_status == DependencyStatus::Available) {
        // The entry is looked up again by id when the call runs, so a listener removed in the
        // meantime, or a destroyed service, gets nothing. The token is also read then, so it is
        // the newest one.
        Engine::MainThread::Post([weak = weak_from_this(), id] {
            auto self = weak.lock();
            if (!self) return;
            auto found = std::find_if(self->_listeners.begin(), self->_listeners.end(),
                                      [id](const auto& entry) { return entry.first == id; });
            if (found == self->_listeners.end()) return;
            Zentrio::AnalyticsLog::Send("push", "TokenReceived");
            // Called through a copy, because the listener may remove itself and so destroy the
            // function stored in the list.
            auto listener = found->second;
            listener(self->_token);
        });
    }
    return id;
}

void SimulatedPushMessaging::RemoveTokenReceivedListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void SimulatedPushMessaging::ReceiveToken(const std::string& token) {
    _token = token;
    Zentrio::AnalyticsLog::Send("push", "TokenReceived");
    // The loop runs over a copy, since listeners may add or remove entries. One removed during the
    // round is still called in it.
    auto listeners = _listeners;
    for (auto& entry : listeners) entry.second(token);
}

IPushMessaging& PushMessaging::Instance() {
    return Zentrio::Detail::CurrentModule<IPushMessaging>([]() -> std::shared_ptr<IPushMessaging> {
        const auto seed = Engine::AppOptions::Current().IntValue("--seed").value_or(0);
        return SimulatedPushMessaging::Create(static_cast<uint64_t>(seed));
    });
}

void PushMessaging::Install(std::shared_ptr<IPushMessaging> service) { Zentrio::Detail::InstallModule(std::move(service)); }

} // namespace Push
