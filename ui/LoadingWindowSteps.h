#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/WorkingData.h"

// What Form3, the loading window, does apart from drawing: its count reads "0 Entree" until the
// first tick of its 100 ms timer, then at each tick the running reader's ProgressCount followed by
// " Entrees" (also for 0 and 1), after which it yields once. Each showing starts afresh.
class LoadingWindowView {
public:
    virtual ~LoadingWindowView() = default;
    virtual void ShowCount(std::string_view text) = 0;
    virtual void StartTimer() = 0;
};

inline constexpr const char* FirstCountText = "0 Entree";
inline constexpr uint32_t LoadingTickMs = 100;

std::string CountText(int32_t progressCount);

// The load step, once the window and its labels exist and before it shows: one yield, then the
// timer starts.
void LoadLoadingWindow(LoadingWindowView& view);

// One tick of the timer: the count, then one yield.
void TickLoadingWindow(LoadingWindowView& view, const WorkingData& data);
