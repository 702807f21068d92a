#pragma once

#include <cstdint>

// The pace of the yield hook: it runs the waiting messages only when about 10 ms have passed since
// it last did. Readers yield on every line, and checking the message queue costs far more than
// reading the clock (about 100 us under Wine), so most yields cost one clock read.
class YieldThrottle {
public:
    static constexpr uint32_t IntervalMs = 10;

    // True when the messages are due at this tick count (milliseconds since the machine started,
    // wrapping at 2^32); from then on the next run is due IntervalMs later.
    bool Due(uint32_t nowMs) {
        if (nowMs - last_ < IntervalMs) {
            return false;
        }
        last_ = nowMs;
        return true;
    }

private:
    uint32_t last_ = 0;
};
