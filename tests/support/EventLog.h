#pragma once

#include <string>
#include <vector>

#include "core/Yield.h"

// One journal of everything the fakes saw, in order, so that a test can check the order of
// messages, attribute changes, program starts and yields across the desktop and the system.
struct EventLog {
    std::vector<std::string> events;

    void Add(std::string event) { events.push_back(std::move(event)); }

    // The events without yields, a run of 10 ms sleeps written once as "pause N x 10 ms".
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        int sleeps = 0;
        const auto flush = [&] {
            if (sleeps > 0) {
                steps.push_back("pause " + std::to_string(sleeps) + " x 10 ms");
                sleeps = 0;
            }
        };
        for (const std::string& event : events) {
            if (event == "sleep 10") {
                ++sleeps;
            } else if (event != "yield") {
                flush();
                steps.push_back(event);
            }
        }
        flush();
        return steps;
    }

    // The events with their yields: the pause (100 times yield, sleep 10 ms, yield) written once as
    // "pause 100 x 10 ms", and each run of other yields as one "yield". A test sees every place
    // where a command yields between two of its steps, whatever number of yields a reader or a
    // writer makes in between.
    std::vector<std::string> StepsAndYields() const {
        std::vector<std::string> steps;
        size_t i = 0;
        while (i < events.size()) {
            int rounds = 0;
            while (i + 2 < events.size() && events[i] == "yield" && events[i + 1] == "sleep 10" &&
                   events[i + 2] == "yield") {
                ++rounds;
                i += 3;
            }
            if (rounds > 0) {
                steps.push_back("pause " + std::to_string(rounds) + " x 10 ms");
                continue;
            }
            const bool repeatedYield = events[i] == "yield" && !steps.empty() && steps.back() == "yield";
            if (!repeatedYield) {
                steps.push_back(events[i]);
            }
            ++i;
        }
        return steps;
    }
};

// Records every yield as "yield" in the log while it lives.
class RecordYields {
public:
    explicit RecordYields(EventLog& log) {
        SetYieldHook([](void* context) { static_cast<EventLog*>(context)->Add("yield"); }, &log);
    }
    ~RecordYields() { SetYieldHook(nullptr, nullptr); }
    RecordYields(const RecordYields&) = delete;
    RecordYields& operator=(const RecordYields&) = delete;
};
