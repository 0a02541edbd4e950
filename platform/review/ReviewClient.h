#pragma once

#include "engine/app/OptionTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Review {

// Why the store's review flow could not be had.
enum class ReviewErrorCode { NoError = 0, ApiNotAvailable, PlayStoreNotFound, InvalidRequest, InternalError };

// "NoError", "PlayStoreNotFound", ...
const char* ToString(ReviewErrorCode code);

// What a granted request hands to the launch.
struct ReviewInfo {
    int64_t Id = 0;
};

// One step of the flow. It completes on a later frame than the one that started it (as the
// store answers asynchronously); until then Error and Info read as not known.
class ReviewOperation {
public:
    explicit ReviewOperation(ReviewErrorCode error, ReviewInfo info = {});

    bool IsDone() const;
    bool IsSuccessful() const { return IsDone() && _error == ReviewErrorCode::NoError; }
    ReviewErrorCode Error() const { return _error; }
    const ReviewInfo& Info() const { return _info; }

private:
    int64_t _startFrame;
    ReviewErrorCode _error;
    ReviewInfo _info;
};

// The stand-in for the store's in-app review client. A desktop has no store: a request is
// granted or refused by the outcome (`--review-outcome ok|error`, ok by default), and a launch
// shows nothing but logs the prompt the store would show.
class ReviewClient {
public:
    static constexpr const char* OutcomeOption = "--review-outcome";
    // The code a refused request reports.
    static constexpr ReviewErrorCode RefusalCode = ReviewErrorCode::PlayStoreNotFound;

    // The outcome the command line asks for unless a test set one.
    ReviewClient();
    explicit ReviewClient(ReviewErrorCode requestError) : _requestError(requestError) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Launching with information no granted request handed out is an invalid request.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    int LaunchCount() const { return _launches; }

    static std::vector<Engine::Option> CommandLineOptions();
    // The error a request reports for the process: a test's choice, else the command line's.
    static ReviewErrorCode ConfiguredError();
    static void SetErrorForTests(std::optional<ReviewErrorCode> error);

private:
    ReviewErrorCode _requestError;
    std::vector<int64_t> _granted;
    int64_t _nextId = 1;
    int _launches = 0;
};

} // namespace Review
