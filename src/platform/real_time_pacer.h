// Real time kept in step with the virtual clock, for a backend that faces a
// person: each time the game presents a screen, the backend waits until real
// time has caught up with the virtual clock, so a race runs at the pace of
// the period PC whatever the machine. Falling further behind than most_lag_us
// (a slow display, a stopped process) is forgiven rather than made up by
// rushing; with `fast`, nothing is ever waited for.
#pragma once

#include <chrono>
#include <cstdint>

namespace belmara {

class RealTimePacer {
public:
    static constexpr std::int64_t most_lag_us = 250'000;

    explicit RealTimePacer(bool fast);

    // Microseconds of real time since the pacer was made.
    std::int64_t real_us() const;
    // How long to wait before real time reaches `virtual_us`; 0 when it has.
    // Lag beyond most_lag_us is forgiven here.
    std::int64_t ahead_us(std::int64_t virtual_us);
    // Virtual time that passes without anything to see or hear (a tune
    // nobody hears) costs no real time.
    void skip_us(std::int64_t us) { offset_us_ += us; }
    // Starts again from now, with no lag and nothing to wait for (after the
    // game was suspended).
    void restart(std::int64_t virtual_us) { offset_us_ = virtual_us - real_us(); }

private:
    using Clock = std::chrono::steady_clock;
    bool fast_;
    Clock::time_point start_;
    // Virtual time minus real time at the last anchoring.
    std::int64_t offset_us_ = 0;
};

}  // namespace belmara
