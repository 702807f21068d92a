#pragma once

#include <string>
#include <vector>

#include "core/Yield.h"

// One journal of everything the fakes saw, in order, so that a test can check the order of
// messages, attribute changes, program starts and yields across the desktop and the system.
struct EventLog {
    std::vector<std::string> events;

    void Add(std::string event) { events.push_back(std::move(event)); }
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
