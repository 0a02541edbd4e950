/*
 * Checks that log lines reach captures and added sinks in the order written, and that errors raise
 * a running count.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Log, CaptureSeesEveryLineAndCountsErrors) {
    // The count carries on from earlier errors in the process, so the test compares the
    // difference, not an absolute number.
    int before = Log::ErrorCount();
    LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_TRUE(capture.Contains(LogType::Warning, "care"));
    EXPECT_FALSE(capture.Contains(LogType::Error, "hello"));
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"hello", "careful", "broken"}));
}

TEST(Log, RemovedSinkHearsNothing) {
    int heard = 0;
    int id = Log::AddSink([&](LogType, const std::string&) { ++heard; });
    LogCapture mute;
    Log::Info("one");
    Log::RemoveSink(id);
    Log::Info("two");
    EXPECT_EQ(heard, 1);
}
