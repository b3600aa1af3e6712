// Expecting the failure report: the game stops with a one-line report naming
// what failed and where.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/failure.h"

namespace belmara::testing {

// Runs the action and returns the failure report it ended with; a test
// failure, and an empty report, when it ended without one.
inline Failure failure_report_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure report";
    return Failure("", "");
}

// The action ends with the report "wording in place".
inline void expect_failure_report(const std::function<void()>& action, const std::string& wording,
                                  const std::string& place) {
    const Failure failure = failure_report_of(action);
    EXPECT_EQ(failure.wording(), wording);
    EXPECT_EQ(failure.place(), place);
}

}  // namespace belmara::testing
