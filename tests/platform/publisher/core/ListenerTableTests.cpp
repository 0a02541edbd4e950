/*
 * Exercises the two listener lists behind the publisher callbacks: adding returns a number,
 * removing takes it, and invoking calls the listeners in the order they were added. One test
 * changes a list from inside a running report, the other lets a listener throw. Both then invoke
 * again to see what the first round left behind.
 */
#include "platform/publisher/core/ListenerTable.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Zentrio::Detail::ListenerTable;
using Zentrio::Detail::ReportList;

TEST(ReportListTest, ListenersHearInTheOrderAddedAndMayChangeTheListWhileTheyRun) {
    ReportList<std::string, int> report;
    std::vector<std::string> heard;
    // Declared ahead and captured by reference, because the number is known only once Add has
    // returned, while the callback needs it later.
    int second = 0;
    report.Add([&](const std::string& name, const int& value) { heard.push_back("first " + name + std::to_string(value)); });
    second = report.Add([&](const std::string& name, const int&) {
        heard.push_back("second " + name);
        // Removing itself and adding another while the report runs: this round is not changed.
        report.Remove(second);
        // Runs after the callback has removed itself and still uses its captures, so the list must
        // keep a running callback alive.
        report.Add([&](const std::string& later, const int&) { heard.push_back("third " + later); });
    });
    report.Invoke("a", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first a1", "second a"}));
    heard.clear();
    report.Invoke("b", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first b2", "third b"}));
    // The first and the third are left.
    EXPECT_EQ(report.Count(), 2u);
    report.Clear();
    report.Invoke("c", 3);
    EXPECT_EQ(report.Count(), 0u);
    // Still the two entries of round "b": a cleared list calls nobody.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(ListenerTableTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    ListenerTable table;
    std::vector<std::string> heard;
    table.Add([&](bool value) { heard.push_back(value ? "one true" : "one false"); });
    const int throwing = table.Add([](bool) { throw std::runtime_error("broken"); });
    table.Add([&](bool value) { heard.push_back(value ? "three true" : "three false"); });
    table.Invoke(true, "consent");
    EXPECT_EQ(heard, (std::vector<std::string>{"one true", "three true"}));
    // The name given to Invoke becomes part of the message.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception in a consent callback: broken"));

    table.Remove(throwing);
    heard.clear();
    table.Invoke(false, "consent");
    EXPECT_EQ(heard, (std::vector<std::string>{"one false", "three false"}));
    // Still the one error of the first round, so the removed callback was not called again.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}
