#include "platform/real_time_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace belmara {
namespace {

// The pacer against the real clock, with margins of seconds so that a busy
// machine cannot fail it.
TEST(RealTimePacer, WaitsForTheVirtualClockForgivesLagAndSkipsUnheardTime) {
    constexpr std::int64_t second = 1'000'000;
    RealTimePacer pacer(false);
    EXPECT_GT(pacer.ahead_us(10 * second), 9 * second);
    pacer.skip_us(10 * second);  // ten seconds nobody heard
    EXPECT_LT(pacer.ahead_us(10 * second), second);
    // Far behind: forgiven at once, and the clock runs on from there.
    EXPECT_EQ(pacer.ahead_us(-50 * second), 0);
    EXPECT_GT(pacer.ahead_us(-48 * second), second);
    RealTimePacer fast(true);
    EXPECT_EQ(fast.ahead_us(10 * second), 0);
}

}  // namespace
}  // namespace belmara
