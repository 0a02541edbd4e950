/*
 * Checks the two steps of the review flow: a request yields information, and that information is
 * good for one launch. Both steps return an operation that finishes when the Runtime runs a frame,
 * so the tests run a frame between starting one and reading its result. The outcome comes from the
 * code given to the client or, without one, from ConfiguredError, which SetErrorForTests can
 * force.
 */
#include "platform/review/ReviewClient.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Review;

namespace {

class ReviewClientTest : public ::testing::Test {
protected:
    // The forced error is static, so it is cleared here even when a test stops at a failed
    // assertion; otherwise later tests would inherit it.
    ~ReviewClientTest() override { ReviewClient::SetErrorForTests(std::nullopt); }
    Engine::Runtime runtime;
    Engine::LogCapture log;
};

TEST_F(ReviewClientTest, AGrantedRequestCompletesOnTheNextFrameAndItsInformationLaunchesOnce) {
    ReviewClient client(ReviewErrorCode::NoError);
    auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->IsSuccessful());
    runtime.RunFrame();
    // This one is an ASSERT because the launch below needs the information of a successful
    // request.
    ASSERT_TRUE(request->IsSuccessful());
    auto launch = client.LaunchReviewFlow(request->Info());
    runtime.RunFrame();
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_EQ(client.LaunchCount(), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[ReviewClient] Would show the store's rating prompt"));
    // The same information again, or one never handed out, is an invalid request.
    for (const ReviewInfo info : {request->Info(), ReviewInfo{99}}) {
        auto again = client.LaunchReviewFlow(info);
        runtime.RunFrame();
        EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidRequest);
        EXPECT_FALSE(again->IsSuccessful());
    }
    // The two invalid launches above leave the count where it was.
    EXPECT_EQ(client.LaunchCount(), 1);
}

TEST_F(ReviewClientTest, ARefusedRequestReportsItsCodeAndTheCodesHaveTheirNames) {
    ReviewClient client(ReviewErrorCode::ApiNotAvailable);
    auto request = client.RequestReviewFlow();
    runtime.RunFrame();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::ApiNotAvailable);
    EXPECT_TRUE(log.Contains("refused with ApiNotAvailable"));
    struct Case {
        ReviewErrorCode Code;
        const char* Name;
    };
    for (const Case& c : {Case{ReviewErrorCode::NoError, "NoError"}, Case{ReviewErrorCode::ApiNotAvailable, "ApiNotAvailable"},
                          Case{ReviewErrorCode::PlayStoreNotFound, "PlayStoreNotFound"},
                          Case{ReviewErrorCode::InvalidRequest, "InvalidRequest"}, Case{ReviewErrorCode::InternalError, "InternalError"}}) {
        EXPECT_STREQ(ToString(c.Code), c.Name);
    }
}

TEST_F(ReviewClientTest, TheOutcomeIsATestsChoiceElseTheCommandLinesElseGranted) {
    // No command line in a test: granted.
    EXPECT_EQ(ReviewClient::ConfiguredError(), ReviewErrorCode::NoError);
    ReviewClient::SetErrorForTests(ReviewErrorCode::InternalError);
    // Built without a code, so this client takes the forced InternalError.
    ReviewClient client;
    auto request = client.RequestReviewFlow();
    runtime.RunFrame();
    EXPECT_EQ(request->Error(), ReviewErrorCode::InternalError);
    // An empty optional withdraws the forced error, and the answer falls back to NoError.
    ReviewClient::SetErrorForTests(std::nullopt);
    EXPECT_EQ(ReviewClient::ConfiguredError(), ReviewErrorCode::NoError);
}

} // namespace
