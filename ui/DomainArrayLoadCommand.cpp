// Command6, "Charger un fichier(nom de domaines seulement)": loads a list into the domain array.

#include "ui/DomainArrayLoadCommand.h"

#include <exception>
#include <new>
#include <span>
#include <string>

#include "core/Text.h"
#include "core/Yield.h"
#include "readers/DomainArrayLoader.h"
#include "ui/AttributeError.h"
#include "ui/LockCommand.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

namespace {

// One look at each element's length, a run of elements at a time: the array may hold millions.
int32_t NonEmptyCount(const TextArray& array) {
    int32_t count = 0;
    array.ForEachRun(0, array.Size(), [&](std::span<const TextArray::Element> run, size_t) {
        for (const TextArray::Element& element : run) {
            count += element.length != 0 ? 1 : 0;
        }
    });
    return count;
}

}  // namespace

void LoadDomainArrayFile(WorkingData& data, System& system, Desktop& desktop) {
    desktop.SetMainInput(false);
    const std::string statusBefore = desktop.GetStatusText();
    try {
        data.PathA = desktop.ShowOpenDialog(texts::TextFiles, texts::TextPattern);
        data.DuplicateArray.Erase();
        YieldToUi();
        if (!data.PathA.empty()) {
            ClearAttributesBeforeReading(system, data.PathA);
            desktop.SetStatusText(texts::Loading);
            LoadDomainArray(data.PathA, data.DomainArray, data.ErrorArray, FirstFreeIndex(data.DomainArray),
                            FirstFreeIndex(data.ErrorArray));
            ++data.LoadCount;
            desktop.SetStatusText(Decimal(NonEmptyCount(data.DomainArray)) + texts::LoadedSuffix);
            RefreshLockCaption(system, desktop, data.HostsPath);
            desktop.EnableControl(Control::Command2);
        }
    } catch (const std::bad_alloc&) {
        desktop.SetStatusText(statusBefore);
        ShowOutOfMemory(desktop);
    } catch (const std::exception&) {
    }
    desktop.SetMainInput(true);
}
