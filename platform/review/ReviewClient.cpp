/*
 * Imitates a store's two-step review flow: a request grants a numbered review, and a launch uses
 * that number up. Each step returns an operation whose result is fixed at once but which counts as
 * done only from a later frame. The client reads its configured error when constructed, from a
 * process-wide test setting or else from the command line, and keeps it for its lifetime.
 */
#include "platform/review/ReviewClient.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <atomic>

namespace Review {
namespace {

// -1: no test's choice.
std::atomic<int> g_testError{-1};

} // namespace

const char* ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ApiNotAvailable: return "ApiNotAvailable";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumeration.
    return "InternalError";
}

ReviewOperation::ReviewOperation(ReviewErrorCode error, ReviewInfo info)
    : _startFrame(Engine::Time::FrameCount()), _error(error), _info(info) {}

// An operation started in frame 10 is done from frame 11 on, however little time has passed.
bool ReviewOperation::IsDone() const { return Engine::Time::FrameCount() > _startFrame; }

ReviewClient::ReviewClient() : _requestError(ConfiguredError()) {}

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
    if (_requestError != ReviewErrorCode::NoError) {
        Engine::Log::Info(std::string("[ReviewClient] Review flow requested: refused with ") + ToString(_requestError));
        return std::make_shared<ReviewOperation>(_requestError);
    }
    // Ids start at 1, so a default ReviewInfo with id 0 never matches a grant. A refused request
    // uses up no id.
    const ReviewInfo info{_nextId++};
    _granted.push_back(info.Id);
    Engine::Log::Info("[ReviewClient] Review flow requested: granted (review " + std::to_string(info.Id) + ")");
    return std::make_shared<ReviewOperation>(ReviewErrorCode::NoError, info);
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
    const auto granted = std::find(_granted.begin(), _granted.end(), info.Id);
    if (granted == _granted.end()) {
        Engine::Log::Info("[ReviewClient] Review flow launch refused: review " + std::to_string(info.Id) + " was not granted");
        return std::make_shared<ReviewOperation>(ReviewErrorCode::InvalidRequest);
    }
    // A review information is good for one launch.
    _granted.erase(granted);
    // Counts accepted launches only; a refused one has returned above.
    ++_launches;
    Engine::Log::Info("[ReviewClient] Would show the store's rating prompt (review " + std::to_string(info.Id) + ")");
    return std::make_shared<ReviewOperation>(ReviewErrorCode::NoError, info);
}

std::vector<Engine::Option> ReviewClient::CommandLineOptions() {
    return {{OutcomeOption, Engine::OptionParsers::OneOf({"ok", "error"}),
             "how the store's review client answers a review request (default: ok)"}};
}

ReviewErrorCode ReviewClient::ConfiguredError() {
    // NoError is 0, so a test can force success even when the command line asks for an error. Only
    // the negative value falls through to the option.
    if (const int set = g_testError.load(); set >= 0) return static_cast<ReviewErrorCode>(set);
    const auto outcome = Engine::AppOptions::Current().Value(OutcomeOption);
    return outcome && *outcome == "error" ? RefusalCode : ReviewErrorCode::NoError;
}

void ReviewClient::SetErrorForTests(std::optional<ReviewErrorCode> error) {
    // An empty optional hands the choice back to the command line. Clients already constructed
    // keep the error they read.
    g_testError.store(error ? static_cast<int>(*error) : -1);
}

} // namespace Review
