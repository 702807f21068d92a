#pragma once

// The pace of the yield hook: it runs the waiting messages only when about 10 ms have passed since
// it last did. Readers yield on every line, and checking the message queue costs far more than
// reading the clock (about 100 us under Wine), so most yields do neither.
//
// Yields a few hundred nanoseconds apart would read the clock thousands of times per tick of it,
// so while the clock reads the same as the last time, the yields between two reads double, up to
// MaxUnread; as soon as it has moved, every yield reads it again. A run of close yields reads the
// clock about once in eight, yields farther apart than a tick read it every time, and messages due
// run at most MaxUnread yields late.

#include <cstdint>

class YieldThrottle {
public:
    static constexpr uint32_t IntervalMs = 10;
    static constexpr uint32_t MaxUnread = 7;

    // True when the messages are due at this yield. readClock gives the tick count (milliseconds
    // since the machine started, wrapping at 2^32) and is called only on the yields that read it;
    // from a run on, the next is due IntervalMs later.
    template <typename Clock>
    bool Due(Clock readClock) {
        if (unread_ > 0) {
            --unread_;
            return false;
        }
        const uint32_t now = readClock();
        stride_ = now == lastRead_ ? (stride_ * 2 + 1 < MaxUnread ? stride_ * 2 + 1 : MaxUnread) : 0;
        lastRead_ = now;
        unread_ = stride_;
        if (now - lastRun_ < IntervalMs) {
            return false;
        }
        lastRun_ = now;
        return true;
    }

private:
    uint32_t lastRun_ = 0;
    uint32_t lastRead_ = 0;
    uint32_t stride_ = 0;  // yields to go without a read after this one
    uint32_t unread_ = 0;  // of them, still to come
};
