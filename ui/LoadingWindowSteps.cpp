// The loading window's load step and timer tick.

#include "ui/LoadingWindowSteps.h"

#include "core/Text.h"
#include "core/Yield.h"

std::string CountText(int32_t progressCount) { return Decimal(progressCount) + " Entrees"; }

void LoadLoadingWindow(LoadingWindowView& view) {
    // Yielding before the timer starts means no tick of this showing can run inside this yield and
    // replace the first count text.
    YieldToUi();
    view.StartTimer();
}

void TickLoadingWindow(LoadingWindowView& view, const WorkingData& data) {
    view.ShowCount(CountText(data.ProgressCount));
    YieldToUi();
}
